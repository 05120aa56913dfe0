#pragma once

#include <cstdint>
#include <vector>

#include "blf/ObjectHeader2.h"

namespace blf {

// An Ethernet packet carried on a MOST150 bus. Only the data's length is
// interpreted.
class MostEthernetPkt : public ObjectHeader2 {
public:
    MostEthernetPkt();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint64_t reserved4 = 0;
    uint64_t reserved5 = 0;
    uint8_t reserved6 = 0;
    uint8_t reserved7 = 0;
    uint8_t reserved8 = 0;
    uint8_t reserved9 = 0;
    uint32_t reserved10 = 0;
    uint8_t reserved11 = 0;
    uint8_t reserved12 = 0;
    uint16_t reserved13 = 0;
    uint32_t dataLength = 0;  // bytes in data; set from data when writing
    uint64_t reserved14 = 0;
    std::vector<uint8_t> data;

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
