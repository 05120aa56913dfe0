#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// Statistics of a WLAN channel; beyond the channel its fields are carried as
// they are.
class WlanStatistic : public ObjectHeader {
public:
    WlanStatistic();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint32_t reserved5 = 0;
    uint32_t reserved6 = 0;
    uint32_t reserved7 = 0;
    uint32_t reserved8 = 0;
};

}  // namespace blf
