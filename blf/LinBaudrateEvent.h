#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A baud rate event of a LIN channel.
class LinBaudrateEvent : public ObjectHeader {
public:
    LinBaudrateEvent();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint32_t reserved2 = 0;
};

}  // namespace blf
