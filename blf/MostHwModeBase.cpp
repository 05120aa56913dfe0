/*
 * Serializes the shared layout: version-2 header, channel, then three reserved words.
 */
#include "blf/MostHwModeBase.h"

namespace blf {

void MostHwModeBase::serialize(Archive& ar) {
    ObjectHeader2::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3);
}

}  // namespace blf
