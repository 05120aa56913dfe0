#pragma once

#include <array>
#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A status event of a K-Line channel; beyond the channel its fields are
// carried as they are.
class KLineStatusEvent : public ObjectHeader {
public:
    KLineStatusEvent();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint64_t reserved3 = 0;
    std::array<uint8_t, 24> reserved4{};
};

}  // namespace blf
