#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "blf/ObjectHeader.h"

namespace blf {

// The layout that FunctionBus and DistributedObjectMember share field for
// field: a text and a block of data. They differ only in their object type;
// no padding follows the object.
class FunctionBusBase : public ObjectHeader {
public:
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint32_t textLength = 0;  // set from text when writing
    uint32_t dataLength = 0;  // set from data when writing
    std::string text;         // bytes without a terminator, encoding not interpreted
    std::vector<uint8_t> data;

protected:
    explicit FunctionBusBase(ObjectType type) : ObjectHeader(type) {}
};

}  // namespace blf
