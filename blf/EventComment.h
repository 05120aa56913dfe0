#pragma once

#include <cstdint>
#include <string>

#include "blf/ObjectHeader.h"

namespace blf {

// A comment attached to the measurement.
class EventComment : public ObjectHeader {
public:
    EventComment();
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    uint32_t textLength = 0;  // set from text when writing
    uint64_t reserved2 = 0;
    std::string text;  // bytes without a terminator, encoding not interpreted

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
