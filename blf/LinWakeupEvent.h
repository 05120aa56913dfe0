#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A wake-up of a LIN bus.
class LinWakeupEvent : public ObjectHeader {
public:
    LinWakeupEvent();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
};

}  // namespace blf
