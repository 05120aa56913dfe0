/*
 * Reads or writes a FlexRay status event: the object header, then the channel and reserved fields,
 * uninterpreted.
 */
#include "blf/FlexRayStatusEvent.h"

namespace blf {

FlexRayStatusEvent::FlexRayStatusEvent() : ObjectHeader(ObjectType::FlexRayStatusEvent) {}

void FlexRayStatusEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6);
}

}  // namespace blf
