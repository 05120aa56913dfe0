#pragma once

#include <cstdint>

#include "blf/LinBusEvent.h"
#include "blf/ObjectWithRecord.h"

namespace blf {

// A long dominant signal on a LIN bus.
class LinLongDomSignalEvent : public ObjectWithRecord<LinBusEvent> {
public:
    LinLongDomSignalEvent();
    void serialize(Archive& ar) override;

    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint16_t reserved3 = 0;
    uint32_t reserved4 = 0;
};

}  // namespace blf
