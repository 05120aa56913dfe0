/*
 * Serializes a LIN sync error: object header, channel, then three reserved fields.
 */
#include "blf/LinSyncError.h"

namespace blf {

LinSyncError::LinSyncError() : ObjectHeader(ObjectType::LinSyncError) {}

void LinSyncError::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3);
}

}  // namespace blf
