/*
 * Serializes the second kind of LIN wake-up: header, LinBusEvent record, then four single bytes
 * and a reserved word.
 */
#include "blf/LinWakeupEvent2.h"

namespace blf {

LinWakeupEvent2::LinWakeupEvent2() : ObjectWithRecord(ObjectType::LinWakeupEvent2) {}

void LinWakeupEvent2::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    LinBusEvent::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4, reserved5);
}

}  // namespace blf
