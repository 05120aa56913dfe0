#pragma once

#include <array>
#include <cstdint>

#include "blf/LinSynchFieldEvent.h"
#include "blf/ObjectWithRecord.h"

namespace blf {

// A LIN synch field that could not be recognised.
class LinSyncError2 : public ObjectWithRecord<LinSynchFieldEvent> {
public:
    LinSyncError2();
    void serialize(Archive& ar) override;

    std::array<uint8_t, 8> reserved{};
};

}  // namespace blf
