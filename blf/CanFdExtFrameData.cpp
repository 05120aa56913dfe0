/*
 * Implements the extended frame data record: standalone read, write and size go through the
 * generic record helpers, and two helpers let an owning object decide whether the record follows
 * its data.
 */
#include "blf/CanFdExtFrameData.h"

namespace blf {

void CanFdExtFrameData::read(AbstractFile& is) { readRecord(*this, is); }
void CanFdExtFrameData::write(AbstractFile& os) { writeRecord(*this, os); }
uint32_t CanFdExtFrameData::calculateObjectSize() const { return recordSize(*this); }

bool CanFdExtFrameData::extensionWritten(uint32_t objectSize, uint8_t extDataOffset,
                                         uint64_t bytesBeforeRecord) const {
    // No offset means no record, whatever objectSize says.
    if (extDataOffset == 0) return false;
    // A new object carries the record whenever an offset is set.
    if (objectSize == 0) return true;
    return objectSize >= bytesBeforeRecord + recordSize(*this);
}

void CanFdExtFrameData::serializeExtension(Archive& ar, uint32_t objectSize, uint8_t extDataOffset,
                                           bool presentWhenWriting) {
    constexpr size_t words = sizeof extReserved1 + sizeof extReserved2;
    // words counts bytes, 8 here. Example: offset 140 with objectSize 148 gives a record;
    // objectSize 147 does not, and those bytes go to extReservedData.
    const bool present = ar.reading()
                             ? extDataOffset != 0 && objectSize >= uint32_t{extDataOffset} + words && ar.remaining() >= words
                             : presentWhenWriting;
    if (present)
        CanFdExtFrameData::serialize(ar);
    else
        ar.rest(extReservedData);
}

}  // namespace blf
