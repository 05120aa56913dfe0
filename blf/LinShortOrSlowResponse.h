#pragma once

#include <array>
#include <cstdint>

#include "blf/LinDatabyteTimestampEvent.h"
#include "blf/ObjectWithRecord.h"

namespace blf {

// A LIN response that came too short or too slow.
class LinShortOrSlowResponse : public ObjectWithRecord<LinDatabyteTimestampEvent> {
public:
    LinShortOrSlowResponse();
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    std::array<uint8_t, 9> reserved2{};
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint8_t reserved5 = 0;
};

}  // namespace blf
