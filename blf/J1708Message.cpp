/*
 * Serializes a J1708 message; a new object gets the first of its two object types.
 */
#include "blf/J1708Message.h"

namespace blf {

J1708Message::J1708Message() : ObjectHeader(ObjectType::J1708MessageKind1) {}

void J1708Message::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, data, reserved5);
}

}  // namespace blf
