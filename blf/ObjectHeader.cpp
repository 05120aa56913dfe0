/*
 * Fills and serializes the version-1 header: the base header, then the timestamp unit, a reserved
 * field, the object version and the timestamp.
 */
#include "blf/ObjectHeader.h"

namespace blf {

// Timestamps default to nanoseconds, and every other field defaults to zero.
ObjectHeader::ObjectHeader(ObjectType objectType, uint16_t objectVersion)
    : ObjectHeaderBase(1, objectType),
      timestampFlags(TimestampNanoseconds),
      headerReserved(0),
      objectVersion(objectVersion),
      timestamp(0) {}

// Adds the 4 + 2 + 2 + 8 = 16 bytes serialized below, giving 32 with the base header.
uint16_t ObjectHeader::calculateHeaderSize() const { return ObjectHeaderBase::calculateHeaderSize() + 16; }

void ObjectHeader::serialize(Archive& ar) {
    ObjectHeaderBase::serialize(ar);
    ar(timestampFlags, headerReserved, objectVersion, timestamp);
}

}  // namespace blf
