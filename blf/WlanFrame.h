#pragma once

#include <cstdint>
#include <vector>

#include "blf/ObjectHeader.h"

namespace blf {

// A WLAN frame, stored whole in frameData.
class WlanFrame : public ObjectHeader {
public:
    WlanFrame();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint16_t reserved4 = 0;
    uint16_t reserved5 = 0;
    // Bytes in frameData; writing sets it to their count modulo 65536 and
    // writes exactly that many.
    uint16_t frameLength = 0;
    uint32_t reserved6 = 0;
    std::vector<uint8_t> frameData;

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
