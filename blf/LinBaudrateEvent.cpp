/*
 * Serializes a LIN baud rate event: header, channel, then two reserved fields.
 */
#include "blf/LinBaudrateEvent.h"

namespace blf {

LinBaudrateEvent::LinBaudrateEvent() : ObjectHeader(ObjectType::LinBaudrateEvent) {}

void LinBaudrateEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2);
}

}  // namespace blf
