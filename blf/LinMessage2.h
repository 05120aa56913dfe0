#pragma once

#include <array>
#include <cstdint>

#include "blf/LinDatabyteTimestampEvent.h"
#include "blf/ObjectWithRecord.h"

namespace blf {

// A LIN frame: eight data bytes and checksum; its identifier is the record's
// `id`. Two groups of extension fields may follow, each part of the object
// only when the object has room for it; extensionLevel keeps how many.
class LinMessage2 : public ObjectWithRecord<LinDatabyteTimestampEvent> {
public:
    LinMessage2();
    void serialize(Archive& ar) override;

    std::array<uint8_t, 8> data{};
    uint16_t checksum = 0;  // frame checksum
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint8_t reserved6 = 0;
    uint8_t reserved7 = 0;
    uint8_t reserved8 = 0;
    uint16_t reserved9 = 0;
    uint32_t extension1 = 0;  // from level 2
    uint64_t extension2 = 0;  // extension2 to extension4 from level 3
    uint32_t extension3 = 0;
    uint32_t extension4 = 0;
    // In memory only: 1 no extension fields, 2 extension1, 3 all four; 0 acts
    // as 1 and every value above 3 as 3. A new object is written whole.
    uint8_t extensionLevel = 3;
};

}  // namespace blf
