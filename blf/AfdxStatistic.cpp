/*
 * Serializes an AFDX statistic: the object header, then channel and fourteen reserved counters, in
 * disk order for reading, writing and sizing alike.
 */
#include "blf/AfdxStatistic.h"

namespace blf {

AfdxStatistic::AfdxStatistic() : ObjectHeader(ObjectType::AfdxStatistic) {}

void AfdxStatistic::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9,
       reserved10, reserved11, reserved12, reserved13, reserved14);
}

}  // namespace blf
