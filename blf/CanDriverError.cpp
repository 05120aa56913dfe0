/*
 * Serialises a CAN driver error as the object header, channel and three reserved fields.
 */
#include "blf/CanDriverError.h"

namespace blf {

CanDriverError::CanDriverError() : ObjectHeader(ObjectType::CanDriverError) {}

void CanDriverError::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3);
}

}  // namespace blf
