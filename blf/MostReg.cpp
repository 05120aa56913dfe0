/*
 * Constructs MostReg on a version-2 header and serializes its uninterpreted fields in declared
 * order.
 */
#include "blf/MostReg.h"

namespace blf {

MostReg::MostReg() : ObjectHeader2(ObjectType::MostReg) {}

void MostReg::serialize(Archive& ar) {
    ObjectHeader2::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7);
}

}  // namespace blf
