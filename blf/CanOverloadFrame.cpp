/*
 * Serialises a CAN overload frame as the object header, channel and two reserved fields.
 */
#include "blf/CanOverloadFrame.h"

namespace blf {

CanOverloadFrame::CanOverloadFrame() : ObjectHeader(ObjectType::CanOverloadFrame) {}

void CanOverloadFrame::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2);
}

}  // namespace blf
