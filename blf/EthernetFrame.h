#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "blf/ObjectHeader.h"

namespace blf {

// Values of `direction` in the Ethernet frame classes; others are carried.
constexpr uint16_t EthernetDirectionRx = 0;
constexpr uint16_t EthernetDirectionTx = 1;

// An Ethernet frame stored in parts: addresses, EtherType and VLAN tag as
// fields, then the payload after the EtherType.
class EthernetFrame : public ObjectHeader {
public:
    EthernetFrame();
    void serialize(Archive& ar) override;

    std::array<uint8_t, 6> sourceAddress{};
    uint16_t channel = 0;
    std::array<uint8_t, 6> destinationAddress{};
    uint16_t direction = 0;  // EthernetDirectionRx, EthernetDirectionTx
    uint16_t etherType = 0;
    uint16_t tpid = 0;  // 0: the frame has no VLAN tag
    uint16_t tci = 0;
    uint16_t payloadLength = 0;  // bytes in payload; set from payload when writing
    uint64_t reserved = 0;
    std::vector<uint8_t> payload;

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
