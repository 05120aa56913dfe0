/*
 * Reads or writes an Ethernet frame: its addresses, EtherType and VLAN tag, then the payload.
 */
#include "blf/EthernetFrame.h"

namespace blf {

EthernetFrame::EthernetFrame() : ObjectHeader(ObjectType::EthernetFrame) {}

void EthernetFrame::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(sourceAddress, channel, destinationAddress, direction, etherType, tpid, tci);
    // When writing, payloadLength is taken from payload before payload itself is written.
    ar.lengthOf(payloadLength, payload);
    ar(reserved);
    ar.counted(payload, payloadLength);
}

}  // namespace blf
