#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A fill-level mark of the recording; carried unchanged.
class WaterMarkEvent : public ObjectHeader {
public:
    WaterMarkEvent();
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
};

}  // namespace blf
