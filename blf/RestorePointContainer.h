#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "blf/ObjectHeader.h"

namespace blf {

// An opaque block that a writer may place in the object stream; never
// counted as an object of the file.
class RestorePointContainer : public ObjectHeader {
public:
    RestorePointContainer();
    void serialize(Archive& ar) override;

    std::array<uint8_t, 14> reserved{};
    uint16_t dataLength = 0;
    std::vector<uint8_t> data;
};

}  // namespace blf
