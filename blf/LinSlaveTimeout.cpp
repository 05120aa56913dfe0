/*
 * Serializes a LIN slave timeout: object header, then channel and three reserved fields.
 */
#include "blf/LinSlaveTimeout.h"

namespace blf {

LinSlaveTimeout::LinSlaveTimeout() : ObjectHeader(ObjectType::LinSlaveTimeout) {}

void LinSlaveTimeout::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3);
}

}  // namespace blf
