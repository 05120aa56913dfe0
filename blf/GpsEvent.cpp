/*
 * Serializes a GPS event: the common header, then eight fields carried without interpretation.
 */
#include "blf/GpsEvent.h"

namespace blf {

GpsEvent::GpsEvent() : ObjectHeader(ObjectType::GpsEvent) {}

void GpsEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8);
}

}  // namespace blf
