#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A LIN frame that could not be sent.
class LinSendError : public ObjectHeader {
public:
    LinSendError();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint8_t reserved6 = 0;
};

}  // namespace blf
