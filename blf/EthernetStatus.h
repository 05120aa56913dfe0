#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// The state of an Ethernet channel, in a short form (48 bytes) or a long
// form (56 bytes) that adds two words.
class EthernetStatus : public ObjectHeader {
public:
    EthernetStatus();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint8_t reserved6 = 0;
    uint8_t reserved7 = 0;
    uint8_t reserved8 = 0;
    uint8_t reserved9 = 0;
    uint32_t reserved10 = 0;
    uint32_t extension1 = 0;  // long form only
    uint32_t extension2 = 0;  // long form only

    // In memory only: 1 = short form, above 1 = long form. Reading sets it
    // from the object, writing and sizing follow it.
    uint8_t extensionLevel = 2;
};

}  // namespace blf
