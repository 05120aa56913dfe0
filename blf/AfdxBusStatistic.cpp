/*
 * Serializes an AFDX bus statistic as the object header followed by channel and nineteen reserved
 * fields; this one list serves every archive mode.
 */
#include "blf/AfdxBusStatistic.h"

namespace blf {

AfdxBusStatistic::AfdxBusStatistic() : ObjectHeader(ObjectType::AfdxBusStatistic) {}

void AfdxBusStatistic::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9,
       reserved10, reserved11, reserved12, reserved13, reserved14, reserved15, reserved16, reserved17, reserved18,
       reserved19);
}

}  // namespace blf
