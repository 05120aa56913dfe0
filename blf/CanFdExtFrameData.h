#pragma once

#include <cstdint>
#include <vector>

#include "blf/AbstractFile.h"
#include "blf/Archive.h"

namespace blf {

// Extended frame data: two words and the bytes that follow them. The two
// CAN FD 64 classes carry it as a second base, CanSettingChanged as a member.
class CanFdExtFrameData {
public:
    virtual ~CanFdExtFrameData() = default;

    // Standalone use: read takes the two words and as many further bytes as
    // extReservedData holds already; write emits the words and every byte of
    // extReservedData.
    virtual void read(AbstractFile& is);
    virtual void write(AbstractFile& os);
    virtual uint32_t calculateObjectSize() const;

    // The two words, then every byte left in the object.
    void serialize(Archive& ar) {
        ar(extReserved1, extReserved2);
        ar.rest(extReservedData);
    }

    uint32_t extReserved1 = 0;
    uint32_t extReserved2 = 0;
    std::vector<uint8_t> extReservedData;

protected:
    // For an owner whose data (ending `bytesBeforeRecord` bytes into the
    // object) may be followed by the record: whether the record is written.
    // A new object (objectSize 0) carries it whenever extDataOffset asks for
    // it; an object that was read keeps what reading found, which is exactly
    // when objectSize has room for the record besides the trailing bytes.
    bool extensionWritten(uint32_t objectSize, uint8_t extDataOffset, uint64_t bytesBeforeRecord) const;

    // The record, when present, and otherwise every remaining byte of the
    // object into extReservedData. When reading, the record counts as present
    // only when extDataOffset asks for it and its words lie wholly inside the
    // object.
    void serializeExtension(Archive& ar, uint32_t objectSize, uint8_t extDataOffset, bool presentWhenWriting);
};

}  // namespace blf
