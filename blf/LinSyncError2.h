#pragma once

#include <array>
#include <cstdint>

#include "blf/LinSynchFieldEvent.h"
#include "blf/ObjectHeader.h"

namespace blf {

// A LIN synch field that could not be recognised.
class LinSyncError2 : public ObjectHeader, public LinSynchFieldEvent {
public:
    LinSyncError2();
    // Called through the record base, these act on the whole object.
    void read(AbstractFile& is) override { ObjectHeaderBase::read(is); }
    void write(AbstractFile& os) override { ObjectHeaderBase::write(os); }
    uint32_t calculateObjectSize() const override { return ObjectHeaderBase::calculateObjectSize(); }
    void serialize(Archive& ar) override;

    std::array<uint8_t, 8> reserved{};
};

}  // namespace blf
