#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// Counters of an Ethernet channel; nothing in it is interpreted.
class EthernetStatistic : public ObjectHeader {
public:
    EthernetStatistic();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint64_t reserved3 = 0;
    uint64_t reserved4 = 0;
    uint64_t reserved5 = 0;
    uint64_t reserved6 = 0;
    uint64_t reserved7 = 0;
    uint64_t reserved8 = 0;
    uint64_t reserved9 = 0;
    uint16_t reserved10 = 0;
    uint16_t reserved11 = 0;
    uint32_t reserved12 = 0;
};

}  // namespace blf
