#pragma once

#include <cstdint>

#include "blf/MostMessageBase.h"

namespace blf {

// The layout that Most50Message and Most50Pkt share field for field; they
// differ only in their object type. At offset 60 it has a 16-bit word and
// two single bytes.
class Most50MessageBase : public MostMessageBase {
public:
    uint16_t reserved10 = 0;
    uint8_t reserved11 = 0;
    uint8_t reserved12 = 0;
    uint32_t reserved13 = 0;  // between dataLength and data

protected:
    explicit Most50MessageBase(ObjectType type) : MostMessageBase(type) {}
    void serializeSplitWord(Archive& ar) override;
    void serializeReservedWord(Archive& ar) override;
};

}  // namespace blf
