/*
 * Serializes a watermark event: the common object header, then both reserved words unchanged.
 */
#include "blf/WaterMarkEvent.h"

namespace blf {

WaterMarkEvent::WaterMarkEvent() : ObjectHeader(ObjectType::WaterMarkEvent) {}

void WaterMarkEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1, reserved2);
}

}  // namespace blf
