/*
 * Serializes a long dominant signal event: header, the channel record, then four reserved fields.
 */
#include "blf/LinLongDomSignalEvent.h"

namespace blf {

LinLongDomSignalEvent::LinLongDomSignalEvent() : ObjectWithRecord(ObjectType::LinLongDomSignalEvent) {}

void LinLongDomSignalEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    LinBusEvent::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4);
}

}  // namespace blf
