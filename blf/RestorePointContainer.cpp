/*
 * Serializes a restore-point container: header, reserved bytes, then a length and that many data
 * bytes.
 */
#include "blf/RestorePointContainer.h"

namespace blf {

RestorePointContainer::RestorePointContainer() : ObjectHeader(ObjectType::RestorePointContainer) {}

void RestorePointContainer::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved);
    ar.lengthOf(dataLength, data);
    ar.counted(data, dataLength);
}

}  // namespace blf
