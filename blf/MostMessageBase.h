#pragma once

#include <cstdint>
#include <vector>

#include "blf/ObjectHeader2.h"

namespace blf {

// The layout of the MOST150 and MOST50 messages and packets. The two
// families agree in size and in every field but two: the four bytes at
// offset 60, which each divides its own way, and the name of the reserved
// word behind dataLength. Each family declares those two parts; everything
// else, the data among it, is declared here once. Only the data's length is
// interpreted.
class MostMessageBase : public ObjectHeader2 {
public:
    void serialize(Archive& ar) final;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint8_t reserved6 = 0;
    uint8_t reserved7 = 0;
    uint8_t reserved8 = 0;
    uint32_t reserved9 = 0;
    uint32_t dataLength = 0;  // bytes in data; set from data when writing
    std::vector<uint8_t> data;

protected:
    explicit MostMessageBase(ObjectType type) : ObjectHeader2(type) {}
    bool padded() const override { return true; }

    // The family's four bytes between reserved9 and dataLength.
    virtual void serializeSplitWord(Archive& ar) = 0;
    // The family's reserved word between dataLength and data.
    virtual void serializeReservedWord(Archive& ar) = 0;
};

}  // namespace blf
