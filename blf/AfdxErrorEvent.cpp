/*
 * Serializes an AFDX error event: the object header, channel, then four reserved fields, two of
 * them 512-byte blocks.
 */
#include "blf/AfdxErrorEvent.h"

namespace blf {

AfdxErrorEvent::AfdxErrorEvent() : ObjectHeader(ObjectType::AfdxErrorEvent) {}

void AfdxErrorEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4);
}

}  // namespace blf
