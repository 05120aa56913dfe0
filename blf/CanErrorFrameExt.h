#pragma once

#include <cstdint>
#include <vector>

#include "blf/ObjectHeader.h"

namespace blf {

// A CAN error frame with further details; its data runs to the object's end.
class CanErrorFrameExt : public ObjectHeader {
public:
    CanErrorFrameExt();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t length = 0;
    uint32_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint32_t reserved6 = 0;
    uint32_t reserved7 = 0;
    uint16_t reserved8 = 0;
    uint16_t reserved9 = 0;
    std::vector<uint8_t> data;
};

}  // namespace blf
