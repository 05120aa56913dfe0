/*
 * Serializes a LIN CRC error built on the timestamp record: header, then the record's fields, then
 * data, checksum and reserved fields.
 */
#include "blf/LinCrcError2.h"

namespace blf {

LinCrcError2::LinCrcError2() : ObjectWithRecord(ObjectType::LinCrcError2) {}

void LinCrcError2::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    LinDatabyteTimestampEvent::serialize(ar);
    ar(data, checksum, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8,
       reserved9, reserved10);
}

}  // namespace blf
