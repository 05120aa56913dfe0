/*
 * Serialises a classic CAN frame; all eight data bytes are always carried.
 */
#include "blf/CanMessage.h"

namespace blf {

CanMessage::CanMessage() : ObjectHeader(ObjectType::CanMessage) {}

void CanMessage::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, flags, dlc, id, data);
}

}  // namespace blf
