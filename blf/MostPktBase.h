#pragma once

#include <cstdint>
#include <vector>

#include "blf/ObjectHeader.h"
#include "blf/ObjectHeader2.h"

namespace blf {

// The fields that MostPkt (after a version-1 header) and MostPkt2 (after a
// version-2 header) share: reserved fields, then the packet's data. Only
// the data's length is interpreted.
template <class Header>
class MostPktBase : public Header {
public:
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint8_t reserved6 = 0;
    uint8_t reserved7 = 0;
    uint8_t reserved8 = 0;
    uint16_t reserved9 = 0;
    uint8_t reserved10 = 0;
    uint8_t reserved11 = 0;
    uint8_t reserved12 = 0;
    uint8_t reserved13 = 0;
    uint16_t reserved14 = 0;
    uint32_t dataLength = 0;  // bytes in data; set from data when writing
    uint32_t reserved15 = 0;
    std::vector<uint8_t> data;

protected:
    explicit MostPktBase(ObjectType type) : Header(type) {}
    bool padded() const override { return true; }
};

extern template class MostPktBase<ObjectHeader>;
extern template class MostPktBase<ObjectHeader2>;

}  // namespace blf
