// Case tables shared by the object tests: setting length fields in a
// patterned block, objects built by a program, and lengths that reach beyond
// their object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "blf/ObjectHeaderBase.h"
#include "blf_bytes.h"

namespace blf_test {

using ByteValues = std::vector<std::pair<size_t, uint8_t>>;

// The bytes of a little-endian u32 or u16 at `offset`, for RoundTripCase::setBytes.
ByteValues u32At(size_t offset, uint32_t value);
ByteValues u16At(size_t offset, uint16_t value);

template <class... Parts>
ByteValues joined(Parts... parts) {
    ByteValues all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

// An object built by a program: writing sets every length field from its
// part whatever it held, objectSize counts the bytes written, objectSize % 4
// zero bytes follow in a padded class, and the written object reads back
// and writes again unchanged.
struct BuiltCase {
    const char* name;
    std::function<std::unique_ptr<blf::ObjectHeaderBase>()> make;
    uint32_t objectSize;
    size_t padding;
    std::vector<std::pair<size_t, uint32_t>> lengths;  // u32 length fields written
    ByteValues bytes;                                  // further bytes written
};

inline void PrintTo(const BuiltCase& c, std::ostream* os) { *os << c.name; }

void checkBuilt(const BuiltCase& c);

// An object of `objectSize` whose u32 fields at the given offsets hold the
// given lengths; every other byte is 0x41, and `padding` zero bytes follow.
struct LengthCase {
    const char* name;
    uint32_t type;
    uint32_t objectSize;
    std::vector<std::pair<size_t, uint32_t>> lengths;
    size_t padding = 0;
};

inline void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

// The bytes of that object, its padding included.
Bytes lengthObject(const LengthCase& c);

// A length that reaches beyond the object never makes the reader take or
// allocate more than the object holds: its parts are cut at the object's
// end and together hold no more than its objectSize.
void checkTakesNothingBeyond(const LengthCase& c);

}  // namespace blf_test
