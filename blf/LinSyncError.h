#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A LIN synch field that could not be recognised.
class LinSyncError : public ObjectHeader {
public:
    LinSyncError();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    std::array<uint8_t, 8> reserved2{};
    uint32_t reserved3 = 0;
};

}  // namespace blf
