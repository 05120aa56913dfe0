/*
 * Serializes a short or slow LIN response: object header, the LinDatabyteTimestampEvent record,
 * then five reserved fields, in file order.
 */
#include "blf/LinShortOrSlowResponse.h"

namespace blf {

LinShortOrSlowResponse::LinShortOrSlowResponse() : ObjectWithRecord(ObjectType::LinShortOrSlowResponse) {}

void LinShortOrSlowResponse::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    LinDatabyteTimestampEvent::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4, reserved5);
}

}  // namespace blf
