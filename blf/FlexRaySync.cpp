/*
 * Reads or writes a FlexRay sync frame after the object header; the cycle byte follows the eleven
 * data bytes.
 */
#include "blf/FlexRaySync.h"

namespace blf {

FlexRaySync::FlexRaySync() : ObjectHeader(ObjectType::FlexRaySync) {}

void FlexRaySync::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, frameId, headerCrc, reserved3, reserved4, reserved5, data, cycle);
}

}  // namespace blf
