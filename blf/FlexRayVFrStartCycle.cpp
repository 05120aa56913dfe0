/*
 * Serializes a FlexRay cycle start: the common header first, then its fields in file order, with
 * the 12 payload bytes after reserved5.
 */
#include "blf/FlexRayVFrStartCycle.h"

namespace blf {

FlexRayVFrStartCycle::FlexRayVFrStartCycle() : ObjectHeader(ObjectType::FlexRayVFrStartCycle) {}

void FlexRayVFrStartCycle::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, channelMask, reserved2, cycle, reserved3, reserved4, reserved5, data, reserved6,
       reserved7, reserved8, reserved9);
}

}  // namespace blf
