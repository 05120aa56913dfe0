#pragma once

#include <cstdint>

#include "blf/CompactSerialEvent.h"
#include "blf/GeneralSerialEvent.h"
#include "blf/ObjectHeader.h"
#include "blf/SingleByteSerialEvent.h"

namespace blf {

// Bits of SerialEvent::flags that choose the record the object holds; the
// single-byte bit wins over the compact bit. Other bits are carried.
constexpr uint32_t SerialEventFlagSingleByte = 0x04;
constexpr uint32_t SerialEventFlagCompact = 0x08;

// Data seen on a serial line. The object holds all three records in memory,
// but reads and writes only the one that `flags` chooses; the other two keep
// what they hold.
class SerialEvent : public ObjectHeader {
public:
    SerialEvent();
    void serialize(Archive& ar) override;

    uint32_t flags = 0;  // SerialEventFlagSingleByte, SerialEventFlagCompact
    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint32_t reserved3 = 0;
    GeneralSerialEvent generalSerialEvent;  // when neither bit is set
    SingleByteSerialEvent singleByteSerialEvent;
    CompactSerialEvent compactSerialEvent;

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
