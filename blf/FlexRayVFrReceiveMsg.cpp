/*
 * Reads or writes a received FlexRay frame after the object header, in declared field order.
 */
#include "blf/FlexRayVFrReceiveMsg.h"

namespace blf {

FlexRayVFrReceiveMsg::FlexRayVFrReceiveMsg() : ObjectHeader(ObjectType::FlexRayVFrReceiveMsg) {}

void FlexRayVFrReceiveMsg::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    // The 254-byte data block always passes whole here, so dataLength is carried through as stored
    // and sizes nothing.
    ar(channel, reserved1, channelMask, reserved2, reserved3, reserved4, reserved5, frameId, headerCrcA, headerCrcB,
       reserved6, dataLength, cycle, reserved7, reserved8, reserved9, frameFlags, reserved10, data, reserved11,
       reserved12);
}

}  // namespace blf
