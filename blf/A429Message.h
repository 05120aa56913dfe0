#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A message of an ARINC 429 channel; nothing in it is interpreted. Unlike
// the other ARINC 429 classes it does not begin with a channel number.
class A429Message : public ObjectHeader {
public:
    A429Message();
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint32_t reserved5 = 0;
    uint32_t reserved6 = 0;
    uint16_t reserved7 = 0;
    uint16_t reserved8 = 0;
    uint32_t reserved9 = 0;
    uint64_t reserved10 = 0;
    uint32_t reserved11 = 0;
    uint16_t reserved12 = 0;
    uint16_t reserved13 = 0;
    uint32_t reserved14 = 0;
    uint32_t reserved15 = 0;
    uint32_t reserved16 = 0;
    uint32_t reserved17 = 0;
};

}  // namespace blf
