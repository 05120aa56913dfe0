/*
 * Serializes a WLAN channel statistic: the common header, the channel, then eight reserved fields
 * carried unchanged.
 */
#include "blf/WlanStatistic.h"

namespace blf {

WlanStatistic::WlanStatistic() : ObjectHeader(ObjectType::WlanStatistic) {}

void WlanStatistic::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8);
}

}  // namespace blf
