/*
 * Serializes the second short-or-slow LIN response: header, LinDatabyteTimestampEvent record, then
 * eight reserved fields, three more than the first kind.
 */
#include "blf/LinShortOrSlowResponse2.h"

namespace blf {

LinShortOrSlowResponse2::LinShortOrSlowResponse2() : ObjectWithRecord(ObjectType::LinShortOrSlowResponse2) {}

void LinShortOrSlowResponse2::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    LinDatabyteTimestampEvent::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8);
}

}  // namespace blf
