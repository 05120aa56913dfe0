/*
 * Serializes the second long dominant signal event: header, the channel record, then five reserved
 * fields.
 */
#include "blf/LinLongDomSignalEvent2.h"

namespace blf {

LinLongDomSignalEvent2::LinLongDomSignalEvent2() : ObjectWithRecord(ObjectType::LinLongDomSignalEvent2) {}

void LinLongDomSignalEvent2::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    LinBusEvent::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4, reserved5);
}

}  // namespace blf
