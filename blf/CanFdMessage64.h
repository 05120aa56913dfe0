#pragma once

#include <cstdint>
#include <vector>

#include "blf/CanFdExtFrameData.h"
#include "blf/ObjectWithRecord.h"

namespace blf {

// Flags of CanFdMessage64::flags.
constexpr uint32_t CanFd64FlagRemote = 0x0010;
constexpr uint32_t CanFd64FlagEdl = 0x1000;
constexpr uint32_t CanFd64FlagBrs = 0x2000;
constexpr uint32_t CanFd64FlagEsi = 0x4000;

// A CAN FD frame with data of variable length and optional extended frame
// data behind it.
class CanFdMessage64 : public ObjectWithRecord<CanFdExtFrameData> {
public:
    static constexpr uint32_t FixedSize = 72;

    CanFdMessage64();
    void serialize(Archive& ar) override;
    // Whether the object carries the extended frame data's two words.
    virtual bool hasExtData() const;

    uint8_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t dataLength = 0;
    uint8_t reserved2 = 0;
    uint32_t id = 0;
    uint32_t reserved3 = 0;
    uint32_t flags = 0;
    uint32_t reserved4 = 0;
    uint32_t reserved5 = 0;
    uint32_t reserved6 = 0;
    uint32_t reserved7 = 0;
    uint16_t reserved8 = 0;
    uint8_t reserved9 = 0;
    uint8_t extDataOffset = 0;  // 0: no extended frame data
    uint32_t reserved10 = 0;
    std::vector<uint8_t> data;
};

}  // namespace blf
