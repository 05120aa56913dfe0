#pragma once

#include <cstdint>

#include "blf/MostMessageBase.h"

namespace blf {

// The layout that Most150Message and Most150Pkt share field for field; they
// differ only in their object type. At offset 60 it has four single bytes.
class Most150MessageBase : public MostMessageBase {
public:
    uint8_t reserved10 = 0;
    uint8_t reserved11 = 0;
    uint8_t reserved12 = 0;
    uint8_t reserved13 = 0;
    uint32_t reserved14 = 0;  // between dataLength and data

protected:
    explicit Most150MessageBase(ObjectType type) : MostMessageBase(type) {}
    void serializeSplitWord(Archive& ar) override;
    void serializeReservedWord(Archive& ar) override;
};

}  // namespace blf
