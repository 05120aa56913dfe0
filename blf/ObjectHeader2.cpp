/*
 * Fills and serializes the version-2 header, which extends the base header by timestamp and
 * reserved fields.
 */
#include "blf/ObjectHeader2.h"

namespace blf {

ObjectHeader2::ObjectHeader2(ObjectType objectType)
    : ObjectHeaderBase(2, objectType),
      timestampFlags(TimestampNanoseconds),
      headerReserved1(0),
      headerReserved2(0),
      objectVersion(0),
      timestamp(0),
      headerReserved3(0) {}

// The fields serialized below take 4 + 1 + 1 + 2 + 8 + 8 = 24 bytes, 40 with the base header;
// serialize must declare exactly these for the two values to agree.
uint16_t ObjectHeader2::calculateHeaderSize() const { return ObjectHeaderBase::calculateHeaderSize() + 24; }

void ObjectHeader2::serialize(Archive& ar) {
    ObjectHeaderBase::serialize(ar);
    ar(timestampFlags, headerReserved1, headerReserved2, objectVersion, timestamp, headerReserved3);
}

}  // namespace blf
