#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// The status of an ARINC 429 channel; nothing in it is interpreted.
class A429Status : public ObjectHeader {
public:
    A429Status();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint16_t reserved3 = 0;
    uint16_t reserved4 = 0;
    uint32_t reserved5 = 0;
    uint32_t reserved6 = 0;
    uint32_t reserved7 = 0;
    uint32_t reserved8 = 0;
};

}  // namespace blf
