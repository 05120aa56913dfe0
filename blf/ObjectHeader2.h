/*
 * Declares the version-2 header that the MOST classes build on; its fields, in the order serialize
 * handles them, take 24 bytes after the base header.
 */
#pragma once

#include "blf/ObjectHeaderBase.h"

namespace blf {

// Header version 2 (40 bytes), used by the MOST classes.
class ObjectHeader2 : public ObjectHeaderBase {
public:
    // Values for timestampFlags; the constructor chooses nanoseconds.
    static constexpr uint32_t TimestampTenMicroseconds = 1;
    static constexpr uint32_t TimestampNanoseconds = 2;

    explicit ObjectHeader2(ObjectType objectType);

    uint16_t calculateHeaderSize() const override;
    void serialize(Archive& ar) override;

    uint32_t timestampFlags;
    uint8_t headerReserved1;
    uint8_t headerReserved2;
    uint16_t objectVersion;
    uint64_t timestamp;
    // Eight reserved bytes that complete the 24.
    uint64_t headerReserved3;
};

}  // namespace blf
