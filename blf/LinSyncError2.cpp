/*
 * Serializes the second kind of LIN sync error: header, LinSynchFieldEvent record, then eight
 * reserved bytes.
 */
#include "blf/LinSyncError2.h"

namespace blf {

LinSyncError2::LinSyncError2() : ObjectWithRecord(ObjectType::LinSyncError2) {}

void LinSyncError2::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    LinSynchFieldEvent::serialize(ar);
    ar(reserved);
}

}  // namespace blf
