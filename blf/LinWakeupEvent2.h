#pragma once

#include <cstdint>

#include "blf/LinBusEvent.h"
#include "blf/ObjectHeader.h"

namespace blf {

// A wake-up of a LIN bus.
class LinWakeupEvent2 : public ObjectHeader, public LinBusEvent {
public:
    LinWakeupEvent2();
    // Called through the record base, these act on the whole object.
    void read(AbstractFile& is) override { ObjectHeaderBase::read(is); }
    void write(AbstractFile& os) override { ObjectHeaderBase::write(os); }
    uint32_t calculateObjectSize() const override { return ObjectHeaderBase::calculateObjectSize(); }
    void serialize(Archive& ar) override;

    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint32_t reserved5 = 0;
};

}  // namespace blf
