/*
 * Serializes a LIN send error: the object header, then the channel and six reserved fields, in
 * that order.
 */
#include "blf/LinSendError.h"

namespace blf {

LinSendError::LinSendError() : ObjectHeader(ObjectType::LinSendError) {}

void LinSendError::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6);
}

}  // namespace blf
