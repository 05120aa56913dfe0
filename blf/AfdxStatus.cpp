/*
 * Serializes an AFDX status; each embedded line status lists its own fields at its place inside
 * this object's list.
 */
#include "blf/AfdxStatus.h"

namespace blf {

AfdxStatus::AfdxStatus() : ObjectHeader(ObjectType::AfdxStatus) {}

void AfdxStatus::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, lineStatus1, lineStatus2, reserved2);
}

}  // namespace blf
