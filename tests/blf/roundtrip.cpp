/*
 * Builds the patterned bytes of a round-trip case and holds the registry of case tables that
 * family files fill during static initialisation. It runs one case by reading those bytes and
 * comparing each named field with the little-endian value at its offset. It then checks that the
 * size and the written bytes equal the input.
 */
#include "roundtrip.h"

#include <cctype>
#include <cstring>
#include <gtest/gtest.h>

#include "blf_bytes.h"

namespace blf_test {

namespace {

// 7 is odd, so any 256 consecutive offsets get distinct values. Offset 0 gives 3, 1 gives 10, and
// 37 gives 262 mod 256 = 6.
uint8_t pattern(size_t offset) { return static_cast<uint8_t>(offset * 7 + 3); }

std::vector<std::vector<RoundTripCase> (*)()>& tables() {
    // A function-local static is constructed on first use, so registration from other files during
    // static initialisation never meets an unconstructed vector.
    static std::vector<std::vector<RoundTripCase> (*)()> all;
    return all;
}

}  // namespace

Bytes patternedObject(const RoundTripCase& c) {
    Bytes raw(c.objectSize);
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = pattern(i);
    std::memcpy(raw.data(), "LOBJ", 4);
    putU16(raw, 4, c.headerSize);
    putU16(raw, 6, c.headerVersion);
    putU32(raw, 8, c.objectSize);
    putU32(raw, 12, c.type);
    for (auto [at, value] : c.setBytes) raw[at] = value;
    raw.resize(raw.size() + c.padding, 0);
    return raw;
}

bool registerRoundTrips(std::vector<RoundTripCase> (*table)()) {
    tables().push_back(table);
    return true;
}

std::vector<RoundTripCase> allRoundTripCases() {
    std::vector<RoundTripCase> all;
    for (auto table : tables()) {
        std::vector<RoundTripCase> cases = table();
        all.insert(all.end(), cases.begin(), cases.end());
    }
    return all;
}

void checkRoundTrip(const RoundTripCase& c) {
    const Bytes raw = patternedObject(c);

    bool good = false;
    auto object = readObject(raw, &good);
    ASSERT_TRUE(object);
    EXPECT_TRUE(good);
    EXPECT_EQ(object->objectSize, c.objectSize);
    EXPECT_EQ(static_cast<uint32_t>(object->objectType), c.type);
    for (const FieldCheck& f : c.fields) {
        uint64_t expected = 0;
        // Bytes at or beyond objectSize count as zero. With no set bytes there, a 2-byte field at
        // 32 expects 234 << 8 | 227 = 60131.
        for (size_t i = 0; i < f.width && f.offset + i < c.objectSize; ++i)
            expected |= uint64_t{raw[f.offset + i]} << (8 * i);
        EXPECT_EQ(f.value(*object), expected) << "field at offset " << f.offset;
    }
    EXPECT_EQ(object->calculateObjectSize(), c.objectSize);
    EXPECT_EQ(bytesOf(*object), raw);
}

std::string roundTripName(const RoundTripCase& c) {
    std::string name = c.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

}  // namespace blf_test
