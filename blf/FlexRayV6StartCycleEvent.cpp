/*
 * Reads or writes a cycle start event after the object header; its two payload bytes sit between
 * reserved fields and always pass whole.
 */
#include "blf/FlexRayV6StartCycleEvent.h"

namespace blf {

FlexRayV6StartCycleEvent::FlexRayV6StartCycleEvent() : ObjectHeader(ObjectType::FlexRayV6StartCycleEvent) {}

void FlexRayV6StartCycleEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, data, reserved7);
}

}  // namespace blf
