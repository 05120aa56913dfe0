#pragma once

#include <cstdint>

#include "blf/ObjectHeader2.h"

namespace blf {

// A trigger on a MOST bus; nothing in it is interpreted.
class MostTrigger : public ObjectHeader2 {
public:
    MostTrigger();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint16_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint32_t reserved5 = 0;
};

}  // namespace blf
