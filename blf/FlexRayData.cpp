/*
 * Reads or writes a FlexRayData object: the shared object header first, then its own fields in
 * order.
 */
#include "blf/FlexRayData.h"

namespace blf {

FlexRayData::FlexRayData() : ObjectHeader(ObjectType::FlexRayData) {}

void FlexRayData::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, frameId, headerCrc, reserved3, reserved4, reserved5, data);
}

}  // namespace blf
