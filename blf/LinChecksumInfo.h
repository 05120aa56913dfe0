#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// Checksum information of a LIN frame.
class LinChecksumInfo : public ObjectHeader {
public:
    LinChecksumInfo();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint32_t reserved3 = 0;
};

}  // namespace blf
