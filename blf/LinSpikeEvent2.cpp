/*
 * Serializes the second kind of LIN spike event: header, LinBusEvent record, then four reserved
 * fields.
 */
#include "blf/LinSpikeEvent2.h"

namespace blf {

LinSpikeEvent2::LinSpikeEvent2() : ObjectWithRecord(ObjectType::LinSpikeEvent2) {}

void LinSpikeEvent2::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    LinBusEvent::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4);
}

}  // namespace blf
