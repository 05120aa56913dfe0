#pragma once

#include <cstdint>
#include <string>

#include "blf/ObjectHeader.h"

namespace blf {

// How a diagnostic request was interpreted, as three texts.
class DiagRequestInterpretation : public ObjectHeader {
public:
    DiagRequestInterpretation();
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t text1Length = 0;  // set from the texts when writing
    uint32_t text2Length = 0;
    uint32_t text3Length = 0;
    std::string text1;  // bytes without a terminator, encoding not interpreted
    std::string text2;
    std::string text3;
};

}  // namespace blf
