#pragma once

#include <cstdint>

#include "blf/AbstractFile.h"
#include "blf/Archive.h"

namespace blf {

// The state of one line of an AFDX channel: a record, not an object.
// AfdxStatus holds two of them as members.
class AfdxLineStatus {
public:
    virtual ~AfdxLineStatus() = default;

    // Standalone use: the record's own 16 bytes.
    virtual void read(AbstractFile& is);
    virtual void write(AbstractFile& os);
    virtual uint32_t calculateObjectSize() const;

    // The record's fields; the status that holds it lists it among its own.
    void serialize(Archive& ar) {
        ar(reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9,
           reserved10, reserved11);
    }

    uint16_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint8_t reserved6 = 0;
    uint8_t reserved7 = 0;
    uint8_t reserved8 = 0;
    uint8_t reserved9 = 0;
    uint16_t reserved10 = 0;
    uint32_t reserved11 = 0;
};

}  // namespace blf
