/*
 * Serializes a LIN receive error built on the timestamp record: header, the record's fields, then
 * eight data bytes and thirteen reserved fields.
 */
#include "blf/LinReceiveError2.h"

namespace blf {

LinReceiveError2::LinReceiveError2() : ObjectWithRecord(ObjectType::LinReceiveError2, 1) {}

void LinReceiveError2::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    LinDatabyteTimestampEvent::serialize(ar);
    ar(data, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9,
       reserved10, reserved11, reserved12, reserved13);
}

}  // namespace blf
