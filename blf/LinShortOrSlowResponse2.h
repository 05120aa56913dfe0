#pragma once

#include <array>
#include <cstdint>

#include "blf/LinDatabyteTimestampEvent.h"
#include "blf/ObjectWithRecord.h"

namespace blf {

// A LIN response that came too short or too slow, with three further fields.
class LinShortOrSlowResponse2 : public ObjectWithRecord<LinDatabyteTimestampEvent> {
public:
    LinShortOrSlowResponse2();
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    std::array<uint8_t, 9> reserved2{};
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint64_t reserved6 = 0;
    uint32_t reserved7 = 0;
    uint32_t reserved8 = 0;
};

}  // namespace blf
