#pragma once

#include <cstdint>
#include <string>

#include "blf/ObjectHeader.h"

namespace blf {

// A test structure event of a test module, with three UTF-16 texts.
class TestStructure : public ObjectHeader {
public:
    TestStructure();
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint16_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint16_t reserved5 = 0;
    uint16_t reserved6 = 0;
    // Lengths in UTF-16 code units (two bytes each), set from the texts
    // when writing.
    uint32_t text1Length = 0;
    uint32_t text2Length = 0;
    uint32_t text3Length = 0;
    // Code units as stored, without a terminator; surrogate pairs are not
    // checked.
    std::u16string text1;
    std::u16string text2;
    std::u16string text3;
};

}  // namespace blf
