/*
 * Serializes a LIN sleep-mode event: object header, then channel and three reserved fields.
 */
#include "blf/LinSleepModeEvent.h"

namespace blf {

LinSleepModeEvent::LinSleepModeEvent() : ObjectHeader(ObjectType::LinSleepModeEvent) {}

void LinSleepModeEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3);
}

}  // namespace blf
