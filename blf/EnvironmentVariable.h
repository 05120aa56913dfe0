#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "blf/ObjectHeader.h"

namespace blf {

// A variable of the measurement environment with its raw value. The four
// object types 6 to 9 all select this class; a new object has type NoType,
// so whoever writes one sets objectType to one of them first. Reading keeps
// the number found in the file.
class EnvironmentVariable : public ObjectHeader {
public:
    EnvironmentVariable();
    void serialize(Archive& ar) override;

    uint32_t nameLength = 0;  // set from name when writing
    uint32_t dataLength = 0;  // set from data when writing
    uint64_t reserved = 0;
    std::string name;  // bytes without a terminator
    std::vector<uint8_t> data;

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
