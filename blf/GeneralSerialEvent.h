#pragma once

#include <cstdint>
#include <vector>

#include "blf/AbstractFile.h"
#include "blf/Archive.h"

namespace blf {

// The general record of a serial event: data bytes and 64-bit values.
//
// read, write and calculateObjectSize act on the record alone. A standalone
// read takes the fixed fields and as many further bytes as data, values and
// valuesTail hold already; SerialEvent reads the record through serialize.
class GeneralSerialEvent {
public:
    virtual ~GeneralSerialEvent() = default;

    virtual void read(AbstractFile& is);
    virtual void write(AbstractFile& os);
    virtual uint32_t calculateObjectSize() const;

    void serialize(Archive& ar);

    uint32_t dataLength = 0;    // bytes in data; set from data when writing
    // Bytes in values and valuesTail together; set from them when writing.
    uint32_t valuesLength = 0;
    uint64_t reserved = 0;
    std::vector<uint8_t> data;
    std::vector<int64_t> values;  // valuesLength / 8 whole values
    // The valuesLength % 8 bytes after the last whole value, kept so that
    // such a record is written back as it was read.
    std::vector<uint8_t> valuesTail;
};

}  // namespace blf
