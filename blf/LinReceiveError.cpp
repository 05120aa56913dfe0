/*
 * Serializes an older LIN receive error: header, channel, then eleven reserved fields passed
 * unchanged.
 */
#include "blf/LinReceiveError.h"

namespace blf {

LinReceiveError::LinReceiveError() : ObjectHeader(ObjectType::LinReceiveError) {}

void LinReceiveError::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9,
       reserved10, reserved11);
}

}  // namespace blf
