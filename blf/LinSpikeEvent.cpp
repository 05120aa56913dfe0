/*
 * Serializes a LIN spike event: object header, channel, then two reserved fields.
 */
#include "blf/LinSpikeEvent.h"

namespace blf {

LinSpikeEvent::LinSpikeEvent() : ObjectHeader(ObjectType::LinSpikeEvent) {}

void LinSpikeEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2);
}

}  // namespace blf
