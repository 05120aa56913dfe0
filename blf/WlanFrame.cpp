/*
 * Serializes a WLAN frame: the header and fixed fields, then its length, reserved6, and that many
 * frame bytes.
 */
#include "blf/WlanFrame.h"

namespace blf {

WlanFrame::WlanFrame() : ObjectHeader(ObjectType::WlanFrame) {}

void WlanFrame::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5);
    ar.lengthOf(frameLength, frameData);
    ar(reserved6);
    ar.counted(frameData, frameLength);
}

}  // namespace blf
