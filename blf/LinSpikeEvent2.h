#pragma once

#include <cstdint>

#include "blf/LinBusEvent.h"
#include "blf/ObjectWithRecord.h"

namespace blf {

// A spike on a LIN bus.
class LinSpikeEvent2 : public ObjectWithRecord<LinBusEvent> {
public:
    LinSpikeEvent2();
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint16_t reserved4 = 0;
};

}  // namespace blf
