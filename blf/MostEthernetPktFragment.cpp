/*
 * Serializes a MOST Ethernet packet fragment: version-2 header, channel and eleven reserved
 * fields, dataLength, a reserved word, then dataLength bytes of data.
 */
#include "blf/MostEthernetPktFragment.h"

namespace blf {

MostEthernetPktFragment::MostEthernetPktFragment() : ObjectHeader2(ObjectType::MostEthernetPktFragment) {}

void MostEthernetPktFragment::serialize(Archive& ar) {
    ObjectHeader2::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9,
       reserved10, reserved11);
    ar.lengthOf(dataLength, data);
    ar(reserved12);
    ar.counted(data, dataLength);
}

}  // namespace blf
