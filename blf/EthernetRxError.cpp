/*
 * Reads or writes an Ethernet receive error, recomputing structLength whenever it writes.
 */
#include "blf/EthernetRxError.h"

namespace blf {

EthernetRxError::EthernetRxError() : ObjectHeader(ObjectType::EthernetRxError) {}

// structLength 2 + flags 2 + channel 2 + hardwareChannel 2 + reserved1 4 + frameLength 2 +
// reserved2 2 + reserved3 4 = 20.
uint16_t EthernetRxError::calculateStructLength() const { return 20; }

void EthernetRxError::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    // Only writing replaces the value, so reading keeps whatever the file held.
    if (ar.writing()) structLength = calculateStructLength();
    ar(structLength, flags, channel, hardwareChannel, reserved1);
    ar.lengthOf(frameLength, frameData);
    ar(reserved2, reserved3);
    ar.counted(frameData, frameLength);
}

}  // namespace blf
