/*
 * Serializes a LIN scheduler mode change: header, channel, then three reserved fields.
 */
#include "blf/LinSchedulerModeChange.h"

namespace blf {

LinSchedulerModeChange::LinSchedulerModeChange() : ObjectHeader(ObjectType::LinSchedulerModeChange) {}

void LinSchedulerModeChange::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3);
}

}  // namespace blf
