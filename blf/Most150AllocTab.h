#pragma once

#include <cstdint>
#include <vector>

#include "blf/ObjectHeader2.h"

namespace blf {

// The allocation table of a MOST150 bus as raw bytes. Its length field has
// 16 bits: a larger table is written as many bytes as the field counts
// (the size modulo 65536), so objectSize always matches the bytes written.
class Most150AllocTab : public ObjectHeader2 {
public:
    Most150AllocTab();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint16_t tableLength = 0;  // bytes in tableData; set from tableData when writing
    uint64_t reserved3 = 0;
    std::vector<uint8_t> tableData;

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
