#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A LIN frame: identifier, eight data bytes and checksum. `extension` is part
// of the object only when the object has room for it.
class LinMessage : public ObjectHeader {
public:
    LinMessage();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t id = 0;  // frame identifier
    uint8_t reserved1 = 0;
    std::array<uint8_t, 8> data{};
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint16_t checksum = 0;  // frame checksum
    uint8_t reserved6 = 0;
    uint8_t reserved7 = 0;
    bool hasExtension = false;  // in memory only: whether `extension` is read and written
    uint32_t extension = 0;
};

}  // namespace blf
