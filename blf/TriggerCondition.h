#pragma once

#include <cstdint>
#include <string>

#include "blf/ObjectHeader.h"

namespace blf {

// A trigger condition of the measurement, as two texts.
class TriggerCondition : public ObjectHeader {
public:
    TriggerCondition();
    void serialize(Archive& ar) override;

    uint32_t reserved = 0;
    uint32_t text1Length = 0;  // set from the texts when writing
    uint32_t text2Length = 0;
    std::string text1;  // bytes without a terminator, encoding not interpreted
    std::string text2;
};

}  // namespace blf
