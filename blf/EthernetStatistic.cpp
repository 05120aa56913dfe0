/*
 * Reads or writes an Ethernet channel's counters field by field after the common header, 72 bytes
 * in all, none of them interpreted.
 */
#include "blf/EthernetStatistic.h"

namespace blf {

EthernetStatistic::EthernetStatistic() : ObjectHeader(ObjectType::EthernetStatistic) {}

void EthernetStatistic::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9,
       reserved10, reserved11, reserved12);
}

}  // namespace blf
