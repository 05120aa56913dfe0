/*
 * Serializes the version-1 header and then every spy field in declaration order, which fixes the
 * on-disk layout.
 */
#include "blf/MostSpyBase.h"

namespace blf {

void MostSpyBase::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9,
       reserved10, reserved11, reserved12);
}

}  // namespace blf
