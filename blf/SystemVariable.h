#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "blf/ObjectHeader.h"

namespace blf {

// A system variable of the measurement with its raw value.
class SystemVariable : public ObjectHeader {
public:
    SystemVariable();
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint64_t reserved3 = 0;
    uint32_t nameLength = 0;  // set from name when writing
    uint32_t dataLength = 0;  // set from data when writing
    uint64_t reserved4 = 0;
    std::string name;  // bytes without a terminator
    std::vector<uint8_t> data;

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
