#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A spike on a LIN bus.
class LinSpikeEvent : public ObjectHeader {
public:
    LinSpikeEvent();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint32_t reserved2 = 0;
};

}  // namespace blf
