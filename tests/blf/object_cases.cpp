/*
 * Shared helpers for the object tests. u32At and u16At spell a value as low-byte-first offset and
 * byte pairs for the expected-byte lists. checkBuilt checks that a built object writes objectSize
 * bytes plus zero padding, with its lengths and bytes in place, and that it reads back to the same
 * bytes. lengthObject and checkTakesNothingBeyond build a raw object whose u32 lengths claim too
 * much, then check that what is read holds no more than objectSize.
 */
#include "object_cases.h"

#include <gtest/gtest.h>

#include "blf/Archive.h"

namespace blf_test {

// Low byte first: u32At(64, 5) gives 5 at 64 and 0 at 65, 66 and 67.
ByteValues u32At(size_t offset, uint32_t value) {
    return {{offset, uint8_t(value)}, {offset + 1, uint8_t(value >> 8)},
            {offset + 2, uint8_t(value >> 16)}, {offset + 3, uint8_t(value >> 24)}};
}

ByteValues u16At(size_t offset, uint16_t value) { return {{offset, uint8_t(value)}, {offset + 1, uint8_t(value >> 8)}}; }

void checkBuilt(const BuiltCase& c) {
    auto object = c.make();
    EXPECT_EQ(object->calculateObjectSize(), c.objectSize);
    const Bytes bytes = bytesOf(*object);
    ASSERT_EQ(bytes.size(), c.objectSize + c.padding);
    EXPECT_EQ(getU32(bytes, 8), c.objectSize);
    EXPECT_EQ(object->objectSize, c.objectSize);
    for (auto [at, length] : c.lengths) EXPECT_EQ(getU32(bytes, at), length) << "length at " << at;
    for (auto [at, value] : c.bytes) EXPECT_EQ(bytes.at(at), value) << "byte at " << at;
    for (size_t i = c.objectSize; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << "padding byte " << i;

    bool good = false;
    auto again = readObject(bytes, &good);
    ASSERT_TRUE(again);
    EXPECT_TRUE(good);
    EXPECT_EQ(bytesOf(*again), bytes);
}

Bytes lengthObject(const LengthCase& c) {
    Bytes raw = rawObject(c.type, c.objectSize, Bytes(c.objectSize - 32, 0x41));
    for (auto [at, length] : c.lengths) putU32(raw, at, length);
    raw.resize(raw.size() + c.padding, 0);
    return raw;
}

void checkTakesNothingBeyond(const LengthCase& c) {
    const Bytes raw = lengthObject(c);
    bool good = false;
    const std::unique_ptr<blf::ObjectHeaderBase> object = readObject(raw, &good);
    ASSERT_TRUE(object);
    EXPECT_TRUE(good);
    // Sized in 64 bits from what the parts really hold, so that a part of
    // gigabytes cannot hide behind a size that wraps.
    blf::FieldSizer sizer;
    object->serialize(sizer);
    EXPECT_LE(sizer.size(), c.objectSize);
}

}  // namespace blf_test
