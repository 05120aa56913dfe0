/*
 * Serializes an unexpected LIN wake-up: object header, LinBusEvent record, then five reserved
 * fields, in order.
 */
#include "blf/LinUnexpectedWakeup.h"

namespace blf {

LinUnexpectedWakeup::LinUnexpectedWakeup() : ObjectWithRecord(ObjectType::LinUnexpectedWakeup) {}

void LinUnexpectedWakeup::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    LinBusEvent::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4, reserved5);
}

}  // namespace blf
