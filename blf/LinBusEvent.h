#pragma once

#include <cstdint>

#include "blf/AbstractFile.h"
#include "blf/Archive.h"

namespace blf {

// The leading block of the newer LIN objects: the one that holds the channel.
// Three further records extend it one after another; an object built on one
// of them carries it as its second base, right after the 32-byte header.
//
// read, write and calculateObjectSize act on the record alone when it stands
// by itself; an object built on the record overrides them, so called through
// the record they act on the whole object.
class LinBusEvent {
public:
    virtual ~LinBusEvent() = default;

    virtual void read(AbstractFile& is);
    virtual void write(AbstractFile& os);
    virtual uint32_t calculateObjectSize() const;

    // The record's fields; the object that carries it calls this directly,
    // between its header and its own fields.
    void serialize(Archive& ar) { ar(busReserved1, busReserved2, channel, busReserved3); }

    uint64_t busReserved1 = 0;
    uint32_t busReserved2 = 0;
    uint16_t channel = 0;
    uint16_t busReserved3 = 0;
};

}  // namespace blf
