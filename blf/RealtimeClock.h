#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A reading of the wall clock during the measurement; carried unchanged.
class RealtimeClock : public ObjectHeader {
public:
    RealtimeClock();
    void serialize(Archive& ar) override;

    uint64_t reserved1 = 0;
    uint64_t reserved2 = 0;
};

}  // namespace blf
