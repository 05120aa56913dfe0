#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// The layout that MostSpy and MostCtrl share field for field; they differ
// only in their object type. Nothing in it is interpreted.
class MostSpyBase : public ObjectHeader {
public:
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    std::array<uint8_t, 17> reserved5{};
    uint8_t reserved6 = 0;
    uint16_t reserved7 = 0;
    uint8_t reserved8 = 0;
    uint8_t reserved9 = 0;
    uint8_t reserved10 = 0;
    uint8_t reserved11 = 0;
    uint32_t reserved12 = 0;

protected:
    explicit MostSpyBase(ObjectType type) : ObjectHeader(type) {}
};

}  // namespace blf
