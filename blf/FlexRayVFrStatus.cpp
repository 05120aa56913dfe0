/*
 * Serializes a FlexRay status report: the common header, the channel fields, then statusType with
 * its two status words and 36 reserved bytes.
 */
#include "blf/FlexRayVFrStatus.h"

namespace blf {

FlexRayVFrStatus::FlexRayVFrStatus() : ObjectHeader(ObjectType::FlexRayVFrStatus) {}

void FlexRayVFrStatus::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, channelMask, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, statusType,
       statusData, reserved8);
}

}  // namespace blf
