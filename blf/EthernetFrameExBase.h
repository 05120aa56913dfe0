#pragma once

#include <cstdint>
#include <vector>

#include "blf/EthernetFrame.h"

namespace blf {

// Bits of `flags` in the classes of this layout.
constexpr uint16_t EthernetFlagFrameChecksum = 0x0008;  // frameChecksum holds the frame check sequence

// The layout that EthernetFrameEx, EthernetFrameForwarded, EthernetErrorEx
// and EthernetErrorForwarded share field for field; they differ only in
// their object type. The frame is stored whole, from its destination
// address on, and no padding follows the object.
class EthernetFrameExBase : public ObjectHeader {
public:
    void serialize(Archive& ar) override;
    // The fixed bytes that follow structLength; written into it on every write.
    virtual uint16_t calculateStructLength() const;

    uint16_t structLength = 0;  // what the file said until the next write
    uint16_t flags = 0;         // EthernetFlagFrameChecksum; other bits carried
    uint16_t channel = 0;
    uint16_t hardwareChannel = 0;
    uint64_t reserved1 = 0;
    uint32_t frameChecksum = 0;
    uint16_t direction = 0;    // EthernetDirectionRx, EthernetDirectionTx
    uint16_t frameLength = 0;  // bytes in frameData; set from frameData when writing
    uint32_t reserved2 = 0;
    uint32_t reserved3 = 0;
    std::vector<uint8_t> frameData;

protected:
    explicit EthernetFrameExBase(ObjectType type) : ObjectHeader(type) {}
};

}  // namespace blf
