#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A CAN error frame; `extension` is present when `length` is not zero.
class CanErrorFrame : public ObjectHeader {
public:
    CanErrorFrame();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t length = 0;
    uint32_t extension = 0;
};

}  // namespace blf
