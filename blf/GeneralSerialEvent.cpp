/*
 * Serializes the general serial record, splitting the value bytes into whole 64-bit values and a
 * leftover tail so that any stated length round-trips.
 */
#include "blf/GeneralSerialEvent.h"

namespace blf {

namespace {

constexpr uint32_t ValueSize = sizeof(int64_t);

// What valuesLength counts: the bytes of the whole values and of the tail.
struct ValueBytes {
    const GeneralSerialEvent& record;
    // Counts in 64 bits so that a large value count cannot overflow; 2 values and 3 tail bytes
    // give 19.
    uint64_t size() const { return uint64_t{ValueSize} * record.values.size() + record.valuesTail.size(); }
};

}  // namespace

void GeneralSerialEvent::read(AbstractFile& is) { readRecord(*this, is); }
void GeneralSerialEvent::write(AbstractFile& os) { writeRecord(*this, os); }
uint32_t GeneralSerialEvent::calculateObjectSize() const { return recordSize(*this); }

void GeneralSerialEvent::serialize(Archive& ar) {
    ar.lengthOf(dataLength, data);
    ar.lengthOf(valuesLength, ValueBytes{*this});
    ar(reserved);
    ar.counted(data, dataLength);
    // A valuesLength of 20 gives 2 whole values here and 4 tail bytes on the next line.
    ar.counted(values, valuesLength / ValueSize);
    ar.counted(valuesTail, valuesLength % ValueSize);
}

}  // namespace blf
