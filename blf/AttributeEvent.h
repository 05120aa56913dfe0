#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "blf/ObjectHeader.h"

namespace blf {

// An attribute event: three texts and a block of data.
class AttributeEvent : public ObjectHeader {
public:
    AttributeEvent();
    void serialize(Archive& ar) override;

    // Byte counts, set from the parts when writing. All four are 32-bit
    // fields and take the full size, so a text of 64 KiB or more is written
    // whole.
    uint32_t text1Length = 0;
    uint32_t text2Length = 0;
    uint32_t text3Length = 0;
    uint32_t dataLength = 0;
    std::string text1;  // bytes without a terminator, encoding not interpreted
    std::string text2;
    std::string text3;
    std::vector<uint8_t> data;
};

}  // namespace blf
