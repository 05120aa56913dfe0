#pragma once

#include <cstdint>
#include <vector>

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

protected:
    // The standalone operations of a record, for its static type: only the
    // fields that Record::serialize lists, however the record is used.
    template <class Record>
    static void readRecord(Record& record, AbstractFile& is);
    template <class Record>
    static void writeRecord(Record& record, AbstractFile& os);
    template <class Record>
    static uint32_t recordSize(const Record& record);
};

template <class Record>
uint32_t LinBusEvent::recordSize(const Record& record) {
    FieldSizer sizer;
    // Sizing only counts; it changes no field.
    const_cast<Record&>(record).Record::serialize(sizer);
    return static_cast<uint32_t>(sizer.size());
}

template <class Record>
void LinBusEvent::readRecord(Record& record, AbstractFile& is) {
    std::vector<uint8_t> bytes(recordSize(record));
    is.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that ends inside the record shows in its state; the fields
    // that did not arrive keep their values.
    FieldReader fields(bytes.data(), static_cast<size_t>(is.gcount()));
    record.Record::serialize(fields);
}

template <class Record>
void LinBusEvent::writeRecord(Record& record, AbstractFile& os) {
    std::vector<uint8_t> bytes;
    FieldWriter fields(bytes);
    record.Record::serialize(fields);
    os.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace blf
