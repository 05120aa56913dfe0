/*
 * Reads or writes the shared Ethernet frame layout and refreshes structLength when writing.
 */
#include "blf/EthernetFrameExBase.h"

namespace blf {

// flags 2 + channel 2 + hardwareChannel 2 + reserved1 8 + frameChecksum 4 + direction 2 +
// frameLength 2 + reserved2 4 + reserved3 4 = 30.
uint16_t EthernetFrameExBase::calculateStructLength() const { return 30; }

void EthernetFrameExBase::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    if (ar.writing()) structLength = calculateStructLength();
    ar(structLength, flags, channel, hardwareChannel, reserved1, frameChecksum, direction);
    ar.lengthOf(frameLength, frameData);
    ar(reserved2, reserved3);
    ar.counted(frameData, frameLength);
}

}  // namespace blf
