#pragma once

#include <cstdint>

#include "blf/LinBusEvent.h"
#include "blf/ObjectWithRecord.h"

namespace blf {

// A wake-up of a LIN bus.
class LinWakeupEvent2 : public ObjectWithRecord<LinBusEvent> {
public:
    LinWakeupEvent2();
    void serialize(Archive& ar) override;

    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint32_t reserved5 = 0;
};

}  // namespace blf
