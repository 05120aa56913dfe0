#pragma once

#include <cstdint>
#include <string>

#include "blf/ObjectHeader.h"

namespace blf {

// Values of AppText::source; other values are carried unchanged.
constexpr uint32_t AppTextSourceDbChannel = 1;    // a database channel record
constexpr uint32_t AppTextSourceXmlChannels = 2;  // a chunk of an XML channel description

// A text that the measurement application added to the file.
class AppText : public ObjectHeader {
public:
    AppText();
    void serialize(Archive& ar) override;

    uint32_t source = 0;
    uint32_t sourceInfo = 0;  // packed word whose meaning depends on source
    uint32_t textLength = 0;  // set from text when writing
    uint32_t reserved = 0;
    std::string text;  // bytes without a terminator, encoding not interpreted

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
