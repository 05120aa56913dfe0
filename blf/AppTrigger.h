#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A trigger that the measurement application recorded; its fields are carried unchanged.
class AppTrigger : public ObjectHeader {
public:
    AppTrigger();
    void serialize(Archive& ar) override;

    uint64_t reserved1 = 0;
    uint64_t reserved2 = 0;
    uint16_t reserved3 = 0;
    uint16_t reserved4 = 0;
    uint32_t reserved5 = 0;
};

}  // namespace blf
