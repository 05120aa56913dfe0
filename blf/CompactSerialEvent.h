#pragma once

#include <array>
#include <cstdint>

#include "blf/AbstractFile.h"
#include "blf/Archive.h"

namespace blf {

// The compact record of a serial event: up to 15 bytes in a fixed block.
class CompactSerialEvent {
public:
    virtual ~CompactSerialEvent() = default;

    virtual void read(AbstractFile& is);
    virtual void write(AbstractFile& os);
    virtual uint32_t calculateObjectSize() const;  // 16

    void serialize(Archive& ar) { ar(compactLength, compactData); }

    uint8_t compactLength = 0;  // carried as it is
    std::array<uint8_t, 15> compactData{};
};

}  // namespace blf
