#pragma once

#include <cstdint>
#include <vector>

#include "blf/ObjectHeader2.h"

namespace blf {

// The layout that Most150MessageFragment and Most150PktFragment share field
// for field; they differ only in their object type. Only the data's length
// is interpreted.
class Most150MessageFragmentBase : public ObjectHeader2 {
public:
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint32_t reserved5 = 0;
    uint8_t reserved6 = 0;
    uint8_t reserved7 = 0;
    uint8_t reserved8 = 0;
    uint8_t reserved9 = 0;
    uint32_t reserved10 = 0;
    uint32_t reserved11 = 0;
    uint32_t reserved12 = 0;
    uint32_t dataLength = 0;  // bytes in data; set from data when writing
    uint32_t reserved13 = 0;
    std::vector<uint8_t> data;

protected:
    explicit Most150MessageFragmentBase(ObjectType type) : ObjectHeader2(type) {}
    bool padded() const override { return true; }
};

}  // namespace blf
