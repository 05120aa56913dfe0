/*
 * Serializes a K-Line status event: header, channel, then reserved fields unchanged.
 */
#include "blf/KLineStatusEvent.h"

namespace blf {

KLineStatusEvent::KLineStatusEvent() : ObjectHeader(ObjectType::KLineStatusEvent) {}

void KLineStatusEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4);
}

}  // namespace blf
