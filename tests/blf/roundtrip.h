// Round trips of object classes: a block of patterned bytes laid out as an
// object is read by its class and written back; the bytes must come back
// unchanged and the named fields must hold the bytes at their offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "blf/ObjectHeaderBase.h"

namespace blf_test {

struct FieldCheck {
    size_t offset;
    size_t width;
    std::function<uint64_t(const blf::ObjectHeaderBase&)> value;
};

// A field of class T at `offset`, `width` bytes wide, read through `get`.
template <class T, class F>
FieldCheck field(size_t offset, size_t width, F get) {
    return {offset, width,
            [get](const blf::ObjectHeaderBase& o) { return uint64_t(get(dynamic_cast<const T&>(o))); }};
}

struct RoundTripCase {
    const char* name;
    uint32_t type;
    uint32_t objectSize;
    uint16_t headerSize;  // 32 for most classes
    std::vector<std::pair<size_t, uint8_t>> setBytes;  // bytes that must hold given values (lengths, flags)
    std::vector<FieldCheck> fields;
    size_t padding;  // zero bytes behind the object
    uint16_t headerVersion = 1;
};

inline void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// Runs one case with GoogleTest assertions.
void checkRoundTrip(const RoundTripCase& c);

// The case's object as the round trip reads it: patterned bytes with the
// header and the set bytes in place, then its padding.
std::vector<uint8_t> patternedObject(const RoundTripCase& c);

// Every family's table registers itself, so that one test runs the round
// trip of every case and another puts a patterned object of every class
// into one file. Returns true, for use as the initialiser of a
// namespace-scope constant; the cases are taken only once main() runs.
bool registerRoundTrips(std::vector<RoundTripCase> (*table)());
std::vector<RoundTripCase> allRoundTripCases();

// A test name made of the case's name.
std::string roundTripName(const RoundTripCase& c);

}  // namespace blf_test
