/*
 * Serializes a LIN wake-up event: object header, channel, then three reserved fields.
 */
#include "blf/LinWakeupEvent.h"

namespace blf {

LinWakeupEvent::LinWakeupEvent() : ObjectHeader(ObjectType::LinWakeupEvent) {}

void LinWakeupEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3);
}

}  // namespace blf
