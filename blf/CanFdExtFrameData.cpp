#include "blf/CanFdExtFrameData.h"

namespace blf {

void CanFdExtFrameData::read(AbstractFile& is) {
    uint8_t bytes[8];
    is.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    FieldReader fields(bytes, static_cast<size_t>(is.gcount()));
    serialize(fields);
}

void CanFdExtFrameData::write(AbstractFile& os) {
    std::vector<uint8_t> bytes;
    FieldWriter fields(bytes);
    serialize(fields);
    fields.rest(extReservedData);
    os.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

uint32_t CanFdExtFrameData::calculateObjectSize() const {
    return static_cast<uint32_t>(8 + extReservedData.size());
}

bool CanFdExtFrameData::extensionWritten(uint32_t objectSize, uint8_t extDataOffset,
                                         uint64_t bytesBeforeRecord) const {
    if (extDataOffset == 0) return false;
    if (objectSize == 0) return true;
    return objectSize >= bytesBeforeRecord + 8 + extReservedData.size();
}

void CanFdExtFrameData::serializeExtension(Archive& ar, uint32_t objectSize, uint8_t extDataOffset,
                                           bool presentWhenWriting) {
    const bool present = ar.reading()
                             ? extDataOffset != 0 && objectSize >= uint32_t{extDataOffset} + 8 && ar.remaining() >= 8
                             : presentWhenWriting;
    if (present) serialize(ar);
    ar.rest(extReservedData);
}

}  // namespace blf
