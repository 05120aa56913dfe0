#pragma once

#include <array>
#include <cstdint>

#include "blf/AbstractFile.h"
#include "blf/Archive.h"

namespace blf {

// The record of a serial event that holds one byte: the byte and the 15
// bytes after it, which are carried so that the record is written back as
// it was read.
class SingleByteSerialEvent {
public:
    virtual ~SingleByteSerialEvent() = default;

    virtual void read(AbstractFile& is);
    virtual void write(AbstractFile& os);
    virtual uint32_t calculateObjectSize() const;  // 16

    void serialize(Archive& ar) { ar(byte, reserved); }

    uint8_t byte = 0;
    std::array<uint8_t, 15> reserved{};
};

}  // namespace blf
