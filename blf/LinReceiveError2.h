/*
 * Declares the newer LIN receive error: the frame id and timestamps come from the record base, so
 * the class itself adds only data and reserved fields.
 */
#pragma once

#include <array>
#include <cstdint>

#include "blf/LinDatabyteTimestampEvent.h"
#include "blf/ObjectWithRecord.h"

namespace blf {

// A LIN frame that could not be received.
class LinReceiveError2 : public ObjectWithRecord<LinDatabyteTimestampEvent> {
public:
    LinReceiveError2();
    void serialize(Archive& ar) override;

    // Always passed whole as eight bytes.
    std::array<uint8_t, 8> data{};
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint8_t reserved6 = 0;
    uint8_t reserved7 = 0;
    uint8_t reserved8 = 0;
    uint32_t reserved9 = 0;
    uint32_t reserved10 = 0;
    uint64_t reserved11 = 0;
    uint32_t reserved12 = 0;
    uint32_t reserved13 = 0;
};

}  // namespace blf
