#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A LIN channel that entered or left sleep mode.
class LinSleepModeEvent : public ObjectHeader {
public:
    LinSleepModeEvent();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
};

}  // namespace blf
