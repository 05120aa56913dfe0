/*
 * Reads or writes a FlexRay error event after the object header; the cycle byte comes right after
 * channelMask, before the reserved blocks.
 */
#include "blf/FlexRayVFrError.h"

namespace blf {

FlexRayVFrError::FlexRayVFrError() : ObjectHeader(ObjectType::FlexRayVFrError) {}

void FlexRayVFrError::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, channelMask, cycle, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7);
}

}  // namespace blf
