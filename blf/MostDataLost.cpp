/*
 * Serializes a MOST data-lost event: version-2 header, then channel and six reserved fields.
 */
#include "blf/MostDataLost.h"

namespace blf {

MostDataLost::MostDataLost() : ObjectHeader2(ObjectType::MostDataLost) {}

void MostDataLost::serialize(Archive& ar) {
    ObjectHeader2::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6);
}

}  // namespace blf
