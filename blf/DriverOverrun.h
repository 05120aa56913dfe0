#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A note that a bus driver lost events; carried unchanged.
class DriverOverrun : public ObjectHeader {
public:
    DriverOverrun();
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint16_t reserved3 = 0;
};

}  // namespace blf
