/*
 * Serialises a CAN FD error frame and decides whether its extended frame data record follows the
 * data.
 */
#include "blf/CanFdErrorFrame64.h"

namespace blf {

CanFdErrorFrame64::CanFdErrorFrame64() : ObjectWithRecord(ObjectType::CanFdErrorFrame64) {}

bool CanFdErrorFrame64::hasExtData() const {
    // Bytes before the record are 76 plus the data's 8-bit count, so 64 data bytes give 140.
    return extensionWritten(objectSize, extDataOffset, FixedSize + uint64_t{static_cast<uint8_t>(data.size())});
}

void CanFdErrorFrame64::serialize(Archive& ar) {
    // Fixed before the header is serialised, from objectSize as it stands; when reading it stays
    // false and serializeExtension judges from the fields read.
    const bool extension = !ar.reading() && hasExtData();
    ObjectHeader::serialize(ar);
    ar(channel, reserved1);
    ar.lengthOf(dataLength, data);
    ar(reserved2, reserved3, reserved4, reserved5, extDataOffset, reserved6, reserved7, reserved8, reserved9,
       reserved10, reserved11, reserved12, reserved13, reserved14, reserved15);
    ar.counted(data, dataLength);
    serializeExtension(ar, objectSize, extDataOffset, extension);
}

}  // namespace blf
