/*
 * Serializes every MOST message and packet: header, fixed fields, the family's four bytes,
 * dataLength, the family's reserved word, then data.
 */
#include "blf/MostMessageBase.h"

namespace blf {

void MostMessageBase::serialize(Archive& ar) {
    ObjectHeader2::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9);
    serializeSplitWord(ar);
    ar.lengthOf(dataLength, data);
    serializeReservedWord(ar);
    ar.counted(data, dataLength);
}

}  // namespace blf
