#pragma once

#include <cstdint>

#include "blf/ObjectHeader2.h"

namespace blf {

// A general register event on a MOST bus; nothing in it is interpreted.
class MostGenReg : public ObjectHeader2 {
public:
    MostGenReg();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint16_t reserved4 = 0;
    uint16_t reserved5 = 0;
    uint32_t reserved6 = 0;
    uint64_t reserved7 = 0;
};

}  // namespace blf
