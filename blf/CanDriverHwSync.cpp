/*
 * Serialises a CAN driver hardware sync object as the object header, channel and three reserved
 * fields.
 */
#include "blf/CanDriverHwSync.h"

namespace blf {

CanDriverHwSync::CanDriverHwSync() : ObjectHeader(ObjectType::CanDriverHwSync) {}

void CanDriverHwSync::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3);
}

}  // namespace blf
