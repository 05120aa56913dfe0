/*
 * Serializes a serial event: header, then the flags and three words, then the one record the flags
 * choose.
 */
#include "blf/SerialEvent.h"

namespace blf {

SerialEvent::SerialEvent() : ObjectHeader(ObjectType::SerialEvent) {}

void SerialEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(flags, reserved1, reserved2, reserved3);
    // flags comes first, so on reading it is known before the choice.
    if (flags & SerialEventFlagSingleByte)
        ar(singleByteSerialEvent);
    else if (flags & SerialEventFlagCompact)
        ar(compactSerialEvent);
    else
        ar(generalSerialEvent);
}

}  // namespace blf
