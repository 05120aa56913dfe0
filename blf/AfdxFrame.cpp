/*
 * Serializes an AFDX frame: payloadLength sits before two reserved fields but counts the payload
 * at the end. Writing sets payloadLength from payload; reading cuts the payload at the object's
 * end.
 */
#include "blf/AfdxFrame.h"

namespace blf {

AfdxFrame::AfdxFrame() : ObjectHeader(ObjectType::AfdxFrame) {}

void AfdxFrame::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(sourceAddress, channel, destinationAddress, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6,
       reserved7, reserved8, reserved9);
    ar.lengthOf(payloadLength, payload);
    ar(reserved10, reserved11);
    ar.counted(payload, payloadLength);
}

}  // namespace blf
