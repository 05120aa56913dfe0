#pragma once

#include "blf/ObjectHeaderBase.h"

namespace blf {

// Header version 1 (32 bytes): the header of most object classes.
class ObjectHeader : public ObjectHeaderBase {
public:
    static constexpr uint32_t TimestampTenMicroseconds = 1;
    static constexpr uint32_t TimestampNanoseconds = 2;

    ObjectHeader(ObjectType objectType, uint16_t objectVersion = 0);

    uint16_t calculateHeaderSize() const override;
    void serialize(Archive& ar) override;

    uint32_t timestampFlags;  // unit of timestamp
    uint16_t headerReserved;
    uint16_t objectVersion;
    uint64_t timestamp;       // relative to the file's start date
};

}  // namespace blf
