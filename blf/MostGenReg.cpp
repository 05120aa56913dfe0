/*
 * Serializes a MOST general-register event: version-2 header, then channel and seven reserved
 * fields.
 */
#include "blf/MostGenReg.h"

namespace blf {

MostGenReg::MostGenReg() : ObjectHeader2(ObjectType::MostGenReg) {}

void MostGenReg::serialize(Archive& ar) {
    ObjectHeader2::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7);
}

}  // namespace blf
