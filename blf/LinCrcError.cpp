/*
 * Serializes an older LIN CRC error: header, then channel, id, data and checksum among reserved
 * fields, in file order.
 */
#include "blf/LinCrcError.h"

namespace blf {

LinCrcError::LinCrcError() : ObjectHeader(ObjectType::LinCrcError) {}

void LinCrcError::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, id, reserved1, data, reserved2, reserved3, reserved4, reserved5, checksum, reserved6, reserved7,
       reserved8);
}

}  // namespace blf
