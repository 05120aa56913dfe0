#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// A GPS event; the library carries its fields without interpreting them.
class GpsEvent : public ObjectHeader {
public:
    GpsEvent();
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint16_t reserved3 = 0;
    uint64_t reserved4 = 0;
    uint64_t reserved5 = 0;
    uint64_t reserved6 = 0;
    uint64_t reserved7 = 0;
    uint64_t reserved8 = 0;
};

}  // namespace blf
