/*
 * Reads, writes and sizes an ARINC 429 bus statistic by listing the object header, then channel
 * and seventeen reserved fields, in disk order to one archive.
 */
#include "blf/A429BusStatistic.h"

namespace blf {

A429BusStatistic::A429BusStatistic() : ObjectHeader(ObjectType::A429BusStatistic) {}

void A429BusStatistic::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9,
       reserved10, reserved11, reserved12, reserved13, reserved14, reserved15, reserved16, reserved17);
}

}  // namespace blf
