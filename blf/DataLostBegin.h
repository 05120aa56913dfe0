#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// Marks where the recording began to lose objects; carried unchanged.
class DataLostBegin : public ObjectHeader {
public:
    DataLostBegin();
    void serialize(Archive& ar) override;

    uint32_t reserved = 0;
};

}  // namespace blf
