#pragma once

#include <cstdint>

#include "blf/LinBusEvent.h"
#include "blf/ObjectWithRecord.h"

namespace blf {

// An unexpected wake-up of a LIN bus.
class LinUnexpectedWakeup : public ObjectWithRecord<LinBusEvent> {
public:
    LinUnexpectedWakeup();
    void serialize(Archive& ar) override;

    uint64_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint16_t reserved4 = 0;
    uint32_t reserved5 = 0;
};

}  // namespace blf
