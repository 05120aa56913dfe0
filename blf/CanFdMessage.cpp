/*
 * Serialises a CAN FD message field by field; all 64 data bytes go out whatever dataLength says.
 */
#include "blf/CanFdMessage.h"

namespace blf {

CanFdMessage::CanFdMessage() : ObjectHeader(ObjectType::CanFdMessage) {}

void CanFdMessage::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, flags, dlc, id, reserved1, reserved2, fdFlags, dataLength, reserved3, reserved4, data, reserved5);
}

}  // namespace blf
