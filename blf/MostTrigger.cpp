/*
 * Constructs MostTrigger on a version-2 header and serializes its uninterpreted fields in declared
 * order.
 */
#include "blf/MostTrigger.h"

namespace blf {

MostTrigger::MostTrigger() : ObjectHeader2(ObjectType::MostTrigger) {}

void MostTrigger::serialize(Archive& ar) {
    ObjectHeader2::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5);
}

}  // namespace blf
