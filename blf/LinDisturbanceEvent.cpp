/*
 * Serializes a LIN disturbance event: header, channel, then seven reserved fields unchanged.
 */
#include "blf/LinDisturbanceEvent.h"

namespace blf {

LinDisturbanceEvent::LinDisturbanceEvent() : ObjectHeader(ObjectType::LinDisturbanceEvent) {}

void LinDisturbanceEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7);
}

}  // namespace blf
