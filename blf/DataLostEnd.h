#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// Marks where the loss of objects ended; carried unchanged.
class DataLostEnd : public ObjectHeader {
public:
    DataLostEnd();
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    uint64_t reserved2 = 0;
    uint32_t reserved3 = 0;
};

}  // namespace blf
