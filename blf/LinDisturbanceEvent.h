/*
 * Declares the LIN disturbance object; every field after channel is reserved and carried as read,
 * in the order serialize passes them.
 */
#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A disturbance of a LIN bus.
class LinDisturbanceEvent : public ObjectHeader {
public:
    LinDisturbanceEvent();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint32_t reserved5 = 0;
    uint32_t reserved6 = 0;
    uint32_t reserved7 = 0;
};

}  // namespace blf
