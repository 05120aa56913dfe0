/*
 * Declares the older LIN receive error object; apart from channel, each field is reserved and kept
 * as read, so writing reproduces it.
 */
#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A LIN frame that could not be received.
class LinReceiveError : public ObjectHeader {
public:
    LinReceiveError();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint8_t reserved6 = 0;
    uint8_t reserved7 = 0;
    uint8_t reserved8 = 0;
    uint8_t reserved9 = 0;
    uint8_t reserved10 = 0;
    uint32_t reserved11 = 0;
};

}  // namespace blf
