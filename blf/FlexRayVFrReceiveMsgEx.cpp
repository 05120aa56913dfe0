/*
 * Reads or writes a received FlexRay frame whose payload varies in length, after the object
 * header.
 */
#include "blf/FlexRayVFrReceiveMsgEx.h"

namespace blf {

FlexRayVFrReceiveMsgEx::FlexRayVFrReceiveMsgEx() : ObjectHeader(ObjectType::FlexRayVFrReceiveMsgEx) {}

void FlexRayVFrReceiveMsgEx::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, channelMask, reserved2, reserved3, reserved4, frameId, headerCrcA, headerCrcB, reserved5);
    // The length field sits among the fixed fields, but the payload it counts comes only after
    // reserved14, so the two calls stay paired.
    ar.lengthOf(dataLength, data);
    ar(cycle, reserved6, reserved7, frameFlags, reserved8, reserved9, reserved10, reserved11, reserved12, reserved13,
       reserved14);
    ar.counted(data, dataLength);
}

}  // namespace blf
