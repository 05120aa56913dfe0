/*
 * Serialises a CAN FD message with variable data, followed by the extended frame data record only
 * when it is judged present.
 */
#include "blf/CanFdMessage64.h"

namespace blf {

CanFdMessage64::CanFdMessage64() : ObjectWithRecord(ObjectType::CanFdMessage64) {}

bool CanFdMessage64::hasExtData() const {
    // 72 fixed bytes plus the data count, e.g. 12 data bytes give 84.
    return extensionWritten(objectSize, extDataOffset, FixedSize + uint64_t{static_cast<uint8_t>(data.size())});
}

void CanFdMessage64::serialize(Archive& ar) {
    // Decided from objectSize before the header is serialised; when reading, the fields read
    // decide instead.
    const bool extension = !ar.reading() && hasExtData();
    ObjectHeader::serialize(ar);
    ar(channel, reserved1);
    ar.lengthOf(dataLength, data);
    ar(reserved2, id, reserved3, flags, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9,
       extDataOffset, reserved10);
    ar.counted(data, dataLength);
    serializeExtension(ar, objectSize, extDataOffset, extension);
}

}  // namespace blf
