/*
 * Declares an ARINC 429 bus statistic whose constructor sets its object type and whose
 * zero-initialised fields serialize lists in exactly this order.
 */
#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// Counters of an ARINC 429 channel; nothing in it is interpreted.
class A429BusStatistic : public ObjectHeader {
public:
    A429BusStatistic();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint32_t reserved5 = 0;
    uint32_t reserved6 = 0;
    uint16_t reserved7 = 0;
    uint16_t reserved8 = 0;
    uint16_t reserved9 = 0;
    uint16_t reserved10 = 0;
    uint16_t reserved11 = 0;
    uint16_t reserved12 = 0;
    uint16_t reserved13 = 0;
    uint16_t reserved14 = 0;
    uint16_t reserved15 = 0;
    uint16_t reserved16 = 0;
    // A 512-byte array that the archive copies as one fixed block, never interpreted.
    std::array<uint8_t, 512> reserved17{};
};

}  // namespace blf
