// Objects whose objectSize differs from their class's layout: shorter
// objects from other writers, optional parts, and lengths that do not fit.

#include <gtest/gtest.h>

#include <functional>

#include "blf/CanErrorFrame.h"
#include "blf/CanErrorFrameExt.h"
#include "blf/CanFdMessage.h"
#include "blf/CanFdMessage64.h"
#include "blf/CanMessage2.h"
#include "blf/Exception.h"
#include "blf/RestorePointContainer.h"
#include "blf_bytes.h"

using namespace blf;
using namespace blf_test;

namespace {

// A CanFdMessage64 object: fixed part with the given dataLength and
// extDataOffset, then `tail` bytes (data, record, trailing bytes).
Bytes canFd64(uint8_t dataLength, uint8_t extDataOffset, uint32_t objectSize) {
    // The fixed part is 72 bytes: the 32-byte header plus this 40-byte body. objectSize must
    // therefore be at least 72 for the tail length to be meaningful. Body index 2 is object offset
    // 34 and index 35 is offset 67.
    Bytes body(40, 0);
    body[2] = dataLength;
    body[35] = extDataOffset;
    Bytes tail = counting(objectSize - 72);
    body.insert(body.end(), tail.begin(), tail.end());
    return rawObject(101, objectSize, body);
}

// The full size is 120. At 116, the 64 data bytes run from 52 to 115 and end the object, so only
// the last reserved word is missing.
TEST(ObjectLayout, ShortCanFdMessageKeepsZeroInMissingFields) {
    // Other writers store CanFdMessage without its last reserved word.
    Bytes body = counting(116 - 32);
    Bytes raw = rawObject(100, 116, body);
    bool good = false;
    auto object = readObject(raw, &good);
    auto* m = dynamic_cast<CanFdMessage*>(object.get());
    ASSERT_TRUE(m);
    EXPECT_TRUE(good);
    EXPECT_EQ(m->data[0], raw[52]);
    EXPECT_EQ(m->data[63], raw[115]);
    EXPECT_EQ(m->reserved5, 0u);
}

TEST(ObjectLayout, CanErrorFrameExtensionBeyondObjectStaysZero) {
    // Body bytes hold 1 and then 4. objectSize 36 ends right after them, so the extension keeps
    // its zero default while length keeps the 4 that was read.
    Bytes raw = rawObject(2, 36, {1, 0, 4, 0});  // length 4 asks for the extension, objectSize leaves no room
    auto object = readObject(raw);
    auto* e = dynamic_cast<CanErrorFrame*>(object.get());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->length, 4);
    EXPECT_EQ(e->extension, 0u);
}

// `record` says whether hasExtData must be true. `trailing` is the expected size of
// extReservedData, the bytes left after the data and any record.
struct ExtensionCase {
    const char* name;
    uint8_t dataLength;
    uint8_t extDataOffset;
    uint32_t objectSize;
    bool record;
    size_t trailing;
};

void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << c.name; }

class CanFd64Extension : public ::testing::TestWithParam<ExtensionCase> {};

// The record is 8 bytes starting right after the data at 72 + dataLength. Whatever else lies
// inside objectSize goes to extReservedData. For RecordAndTail: 95 - 72 - 8 data - 8 record = 7
// trailing bytes. RecordOneByteShort leaves only 7 bytes after the data, so there is no record and
// all 7 are trailing.
TEST_P(CanFd64Extension, RecordOnlyWhereItLiesInsideTheObject) {
    const ExtensionCase& c = GetParam();
    const Bytes raw = canFd64(c.dataLength, c.extDataOffset, c.objectSize);
    bool good = false;
    auto object = readObject(raw, &good);
    auto* m = dynamic_cast<CanFdMessage64*>(object.get());
    ASSERT_TRUE(m);
    EXPECT_TRUE(good);
    EXPECT_EQ(m->data.size(), c.dataLength);
    EXPECT_EQ(m->hasExtData(), c.record);
    EXPECT_EQ(m->extReservedData.size(), c.trailing);
    if (c.record) {
        uint32_t word;
        // The record's first four bytes follow the data directly, and extReserved1 must hold them.
        std::memcpy(&word, &raw[72 + c.dataLength], 4);
        EXPECT_EQ(m->extReserved1, word);
    }
    EXPECT_EQ(m->calculateObjectSize(), c.objectSize);
    // Identical bytes show that the trailing bytes are kept and written back in place.
    EXPECT_EQ(bytesOf(*m), raw);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanFd64Extension,
    ::testing::Values(ExtensionCase{"NoRecordNoTail", 64, 0, 136, false, 0},
                      ExtensionCase{"NoRecordWithTail", 64, 0, 144, false, 8},
                      ExtensionCase{"RecordFits", 8, 80, 88, true, 0},
                      ExtensionCase{"RecordOneByteShort", 8, 80, 87, false, 7},
                      ExtensionCase{"RecordAndTail", 8, 80, 95, true, 7},
                      ExtensionCase{"OffsetBeyondObject", 8, 200, 100, false, 20}),
    [](const auto& info) { return std::string(info.param.name); });

struct MalformedCase {
    const char* name;
    Bytes raw;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedObject : public ::testing::TestWithParam<MalformedCase> {};

// Each malformed header makes readObject throw blf::Exception instead of returning an object.
TEST_P(MalformedObject, IsAFormatError) {
    EXPECT_THROW(readObject(GetParam().raw), Exception);
}

// Builds a zero body of bodySize bytes with at most one byte set. The declared objectSize is
// passed through unchanged, so it can disagree with the bytes supplied.
Bytes withBody(uint32_t type, uint32_t objectSize, size_t bodySize, size_t at = 0, uint8_t value = 0) {
    Bytes body(bodySize, 0);
    if (bodySize) body[at] = value;
    return rawObject(type, objectSize, body);
}

// The first two cases declare 0 and 20 bytes, both less than a CanMessage header. WrongSignature
// replaces the first signature byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedObject,
    ::testing::Values(
        MalformedCase{"ObjectSizeZero", withBody(1, 0, 16)},
        MalformedCase{"ObjectSizeInsideHeader", withBody(1, 20, 16)},
        MalformedCase{"WrongSignature", [] {
            Bytes b = withBody(1, 48, 16);
            b[0] = 'X';
            return b;
        }()}),
    [](const auto& info) { return std::string(info.param.name); });

// A variable part that its length field, or the fields around it, would
// take beyond objectSize keeps the bytes that the object holds, and the
// object is read.
struct CutCase {
    const char* name;
    Bytes raw;
    std::function<size_t(const ObjectHeaderBase&)> part;
    size_t partBytes;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutObject : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutObject, KeepsWhatTheObjectHolds) {
    const CutCase& c = GetParam();
    bool good = false;
    auto object = readObject(c.raw, &good);
    ASSERT_TRUE(object);
    // good stays true because the parts are cut where objectSize ends, not where the stream runs
    // out.
    EXPECT_TRUE(good);
    EXPECT_EQ(c.part(*object), c.partBytes);
}

template <class T>
std::function<size_t(const ObjectHeaderBase&)> dataOf() {
    // The reference dynamic_cast throws std::bad_cast if the object is of another class, which
    // GoogleTest reports as a failure.
    return [](const ObjectHeaderBase& o) { return dynamic_cast<const T&>(o).data.size(); };
}

// CanFd64DataBeyondObject puts dataLength 100 at offset 34, but objectSize 80 leaves 80 - 72 = 8
// data bytes. RestorePointLengthBeyondObject puts 100 at offset 46 and keeps the 53 - 48 = 5 bytes
// after its 48-byte fixed part.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutObject,
    ::testing::Values(
        CutCase{"CanMessage2ShorterThanItsTrailer", withBody(86, 44, 12), dataOf<CanMessage2>(), 0},
        CutCase{"CanErrorFrameExtShorterThanFixedPart", withBody(73, 50, 18), dataOf<CanErrorFrameExt>(), 0},
        CutCase{"CanFd64DataBeyondObject", withBody(101, 80, 48, 2, 100), dataOf<CanFdMessage64>(), 8},
        CutCase{"RestorePointLengthBeyondObject", withBody(115, 53, 21, 14, 100), dataOf<RestorePointContainer>(), 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectLayout, ObjectCutShortLeavesTheStreamBad) {
    // objectSize claims 48 bytes but the buffer holds only 40, so the stream runs out mid-object
    // and good must become false. The returned object itself is not checked.
    Bytes raw = rawObject(1, 48, counting(8));  // 40 of 48 bytes
    bool good = true;
    auto object = readObject(raw, &good);
    EXPECT_FALSE(good);
}

}  // namespace
