// The ARINC 429 and AFDX classes: every class read from a patterned block and
// written back gives the same bytes, with its fields at their documented
// offsets and padding after the frame only; then what a round trip cannot
// show: frames built by a program, the line-status record on its own, and a
// frame whose payload length reaches beyond the object.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "blf/A429BusStatistic.h"
#include "blf/A429Error.h"
#include "blf/A429Message.h"
#include "blf/A429Status.h"
#include "blf/AfdxBusStatistic.h"
#include "blf/AfdxErrorEvent.h"
#include "blf/AfdxFrame.h"
#include "blf/AfdxLineStatus.h"
#include "blf/AfdxStatistic.h"
#include "blf/AfdxStatus.h"
#include "blf/UncompressedFile.h"
#include "blf_bytes.h"
#include "roundtrip.h"

using namespace blf;
using namespace blf_test;

namespace {

// Builds the round-trip case for type 97 with the given payload size. The object is 72 fixed bytes
// plus the payload, followed by objectSize % 4 padding bytes. Bytes 64 and 65 of the patterned
// block are overwritten with the payload size, least significant first, so the stated length
// matches what the object holds. For payload 65 the size is 137, bytes 64 and 65 become 0x41 and
// 0x00, and one padding byte follows.
RoundTripCase afdxFrame(const char* name, uint16_t payload) {
    const uint32_t size = 72u + payload;
    RoundTripCase c{name, 97, size, 32, {{64, uint8_t(payload)}, {65, uint8_t(payload >> 8)}},
                    {field<AfdxFrame>(32, 1, [](auto& o) { return o.sourceAddress[0]; }),
                     field<AfdxFrame>(37, 1, [](auto& o) { return o.sourceAddress[5]; }),
                     field<AfdxFrame>(38, 2, [](auto& o) { return o.channel; }),
                     field<AfdxFrame>(40, 1, [](auto& o) { return o.destinationAddress[0]; }),
                     field<AfdxFrame>(45, 1, [](auto& o) { return o.destinationAddress[5]; }),
                     field<AfdxFrame>(46, 2, [](auto& o) { return o.reserved1; }),
                     field<AfdxFrame>(48, 2, [](auto& o) { return o.reserved2; }),
                     field<AfdxFrame>(50, 2, [](auto& o) { return o.reserved3; }),
                     field<AfdxFrame>(52, 2, [](auto& o) { return o.reserved4; }),
                     field<AfdxFrame>(54, 1, [](auto& o) { return o.reserved5; }),
                     field<AfdxFrame>(55, 1, [](auto& o) { return o.reserved6; }),
                     field<AfdxFrame>(56, 2, [](auto& o) { return o.reserved7; }),
                     field<AfdxFrame>(58, 2, [](auto& o) { return o.reserved8; }),
                     field<AfdxFrame>(60, 4, [](auto& o) { return o.reserved9; }),
                     field<AfdxFrame>(64, 2, [](auto& o) { return o.payloadLength; }),
                     field<AfdxFrame>(66, 2, [](auto& o) { return o.reserved10; }),
                     field<AfdxFrame>(68, 4, [](auto& o) { return o.reserved11; })},
                    size % 4};
    // Without a payload there is no first or last byte to check, so these two checks are added
    // only when the payload is non-empty; size - 1 is the last payload byte, just before the
    // padding.
    if (payload) {
        c.fields.push_back(field<AfdxFrame>(72, 1, [](auto& o) { return o.payload.at(0); }));
        c.fields.push_back(field<AfdxFrame>(size - 1, 1, [](auto& o) { return o.payload.back(); }));
    }
    return c;
}

// The two line-status records of an AfdxStatus, each field at `base` plus
// its offset in the record.
std::vector<FieldCheck> lineStatusFields(size_t base, AfdxLineStatus AfdxStatus::*line) {
    // Turns a getter on a line-status record into a check on the whole AfdxStatus, reaching the
    // record through the member pointer; line and get are captured by value because the checks
    // outlive this call.
    auto at = [line](size_t offset, size_t width, auto get) {
        return field<AfdxStatus>(offset, width, [line, get](const AfdxStatus& o) { return get(o.*line); });
    };
    // The widths run 2, then eight single bytes, then 2 and 4, so each record covers exactly 16
    // bytes from base.
    return {at(base + 0, 2, [](auto& l) { return l.reserved1; }),  at(base + 2, 1, [](auto& l) { return l.reserved2; }),
            at(base + 3, 1, [](auto& l) { return l.reserved3; }),  at(base + 4, 1, [](auto& l) { return l.reserved4; }),
            at(base + 5, 1, [](auto& l) { return l.reserved5; }),  at(base + 6, 1, [](auto& l) { return l.reserved6; }),
            at(base + 7, 1, [](auto& l) { return l.reserved7; }),  at(base + 8, 1, [](auto& l) { return l.reserved8; }),
            at(base + 9, 1, [](auto& l) { return l.reserved9; }),  at(base + 10, 2, [](auto& l) { return l.reserved10; }),
            at(base + 12, 4, [](auto& l) { return l.reserved11; })};
}

// AfdxStatus is 72 bytes: channel at 32, reserved1 at 34, the first record at 36 to 51, the second
// at 52 to 67 and reserved2 at 68, so neither record overlaps the fixed fields.
RoundTripCase afdxStatus() {
    RoundTripCase c{"AfdxStatus", 106, 72, 32, {},
                    {field<AfdxStatus>(32, 2, [](auto& o) { return o.channel; }),
                     field<AfdxStatus>(34, 2, [](auto& o) { return o.reserved1; }),
                     field<AfdxStatus>(68, 4, [](auto& o) { return o.reserved2; })},
                    0};
    // Both records are checked through the same layout and differ only in base and member pointer.
    for (auto& f : lineStatusFields(36, &AfdxStatus::lineStatus1)) c.fields.push_back(f);
    for (auto& f : lineStatusFields(52, &AfdxStatus::lineStatus2)) c.fields.push_back(f);
    return c;
}

// Every fixed-size record here has a size divisible by four, so its padding count is 0. The
// AfdxFrame cases give objectSize % 4 of 0, 1, 2, 3, 0 and 1 (sizes 72, 73, 74, 75, 136, 137). For
// the 512-byte arrays only the first and last elements are checked; in A429Error, for example,
// reserved4 runs from 44 to 555 and reserved5 from 556 to 1067.
std::vector<RoundTripCase> cases() {
    return {
        {"A429Message", 113, 88, 32, {},
         {field<A429Message>(32, 4, [](auto& o) { return o.reserved1; }),
          field<A429Message>(36, 2, [](auto& o) { return o.reserved2; }),
          field<A429Message>(38, 1, [](auto& o) { return o.reserved3; }),
          field<A429Message>(39, 1, [](auto& o) { return o.reserved4; }),
          field<A429Message>(40, 4, [](auto& o) { return o.reserved5; }),
          field<A429Message>(44, 4, [](auto& o) { return o.reserved6; }),
          field<A429Message>(48, 2, [](auto& o) { return o.reserved7; }),
          field<A429Message>(50, 2, [](auto& o) { return o.reserved8; }),
          field<A429Message>(52, 4, [](auto& o) { return o.reserved9; }),
          field<A429Message>(56, 8, [](auto& o) { return o.reserved10; }),  // one 8-byte value
          field<A429Message>(64, 4, [](auto& o) { return o.reserved11; }),
          field<A429Message>(68, 2, [](auto& o) { return o.reserved12; }),
          field<A429Message>(70, 2, [](auto& o) { return o.reserved13; }),
          field<A429Message>(72, 4, [](auto& o) { return o.reserved14; }),
          field<A429Message>(76, 4, [](auto& o) { return o.reserved15; }),
          field<A429Message>(80, 4, [](auto& o) { return o.reserved16; }),
          field<A429Message>(84, 4, [](auto& o) { return o.reserved17; })},
         0},
        {"A429Error", 110, 1072, 32, {},
         {field<A429Error>(32, 2, [](auto& o) { return o.channel; }),
          field<A429Error>(34, 2, [](auto& o) { return o.reserved1; }),
          field<A429Error>(36, 4, [](auto& o) { return o.reserved2; }),
          field<A429Error>(40, 4, [](auto& o) { return o.reserved3; }),
          field<A429Error>(44, 1, [](auto& o) { return o.reserved4[0]; }),
          field<A429Error>(555, 1, [](auto& o) { return o.reserved4[511]; }),
          field<A429Error>(556, 1, [](auto& o) { return o.reserved5[0]; }),
          field<A429Error>(1067, 1, [](auto& o) { return o.reserved5[511]; }),
          field<A429Error>(1068, 4, [](auto& o) { return o.reserved6; })},
         0},
        {"A429Status", 111, 56, 32, {},
         {field<A429Status>(32, 2, [](auto& o) { return o.channel; }),
          field<A429Status>(34, 1, [](auto& o) { return o.reserved1; }),
          field<A429Status>(35, 1, [](auto& o) { return o.reserved2; }),
          field<A429Status>(36, 2, [](auto& o) { return o.reserved3; }),
          field<A429Status>(38, 2, [](auto& o) { return o.reserved4; }),
          field<A429Status>(40, 4, [](auto& o) { return o.reserved5; }),
          field<A429Status>(44, 4, [](auto& o) { return o.reserved6; }),
          field<A429Status>(48, 4, [](auto& o) { return o.reserved7; }),
          field<A429Status>(52, 4, [](auto& o) { return o.reserved8; })},
         0},
        {"A429BusStatistic", 112, 584, 32, {},
         {field<A429BusStatistic>(32, 2, [](auto& o) { return o.channel; }),
          field<A429BusStatistic>(34, 1, [](auto& o) { return o.reserved1; }),
          field<A429BusStatistic>(35, 1, [](auto& o) { return o.reserved2; }),
          field<A429BusStatistic>(36, 4, [](auto& o) { return o.reserved3; }),
          field<A429BusStatistic>(40, 4, [](auto& o) { return o.reserved4; }),
          field<A429BusStatistic>(44, 4, [](auto& o) { return o.reserved5; }),
          field<A429BusStatistic>(48, 4, [](auto& o) { return o.reserved6; }),
          field<A429BusStatistic>(52, 2, [](auto& o) { return o.reserved7; }),
          field<A429BusStatistic>(54, 2, [](auto& o) { return o.reserved8; }),
          field<A429BusStatistic>(56, 2, [](auto& o) { return o.reserved9; }),
          field<A429BusStatistic>(58, 2, [](auto& o) { return o.reserved10; }),
          field<A429BusStatistic>(60, 2, [](auto& o) { return o.reserved11; }),
          field<A429BusStatistic>(62, 2, [](auto& o) { return o.reserved12; }),
          field<A429BusStatistic>(64, 2, [](auto& o) { return o.reserved13; }),
          field<A429BusStatistic>(66, 2, [](auto& o) { return o.reserved14; }),
          field<A429BusStatistic>(68, 2, [](auto& o) { return o.reserved15; }),
          field<A429BusStatistic>(70, 2, [](auto& o) { return o.reserved16; }),
          field<A429BusStatistic>(72, 1, [](auto& o) { return o.reserved17[0]; }),
          field<A429BusStatistic>(583, 1, [](auto& o) { return o.reserved17[511]; })},
         0},
        afdxFrame("AfdxFrame without payload", 0),
        afdxFrame("AfdxFrame padded by 1", 1),
        afdxFrame("AfdxFrame padded by 2", 2),
        afdxFrame("AfdxFrame padded by 3", 3),
        afdxFrame("AfdxFrame of 136 bytes unpadded", 64),
        afdxFrame("AfdxFrame of 137 bytes padded by 1", 65),
        {"AfdxStatistic", 98, 88, 32, {},
         {field<AfdxStatistic>(32, 2, [](auto& o) { return o.channel; }),
          field<AfdxStatistic>(34, 2, [](auto& o) { return o.reserved1; }),
          field<AfdxStatistic>(36, 4, [](auto& o) { return o.reserved2; }),
          field<AfdxStatistic>(40, 4, [](auto& o) { return o.reserved3; }),
          field<AfdxStatistic>(44, 4, [](auto& o) { return o.reserved4; }),
          field<AfdxStatistic>(48, 4, [](auto& o) { return o.reserved5; }),
          field<AfdxStatistic>(52, 4, [](auto& o) { return o.reserved6; }),
          field<AfdxStatistic>(56, 4, [](auto& o) { return o.reserved7; }),
          field<AfdxStatistic>(60, 4, [](auto& o) { return o.reserved8; }),
          field<AfdxStatistic>(64, 4, [](auto& o) { return o.reserved9; }),
          field<AfdxStatistic>(68, 4, [](auto& o) { return o.reserved10; }),
          field<AfdxStatistic>(72, 4, [](auto& o) { return o.reserved11; }),
          field<AfdxStatistic>(76, 4, [](auto& o) { return o.reserved12; }),
          field<AfdxStatistic>(80, 4, [](auto& o) { return o.reserved13; }),
          field<AfdxStatistic>(84, 4, [](auto& o) { return o.reserved14; })},
         0},
        afdxStatus(),
        {"AfdxBusStatistic", 107, 96, 32, {},
         {field<AfdxBusStatistic>(32, 2, [](auto& o) { return o.channel; }),
          field<AfdxBusStatistic>(34, 2, [](auto& o) { return o.reserved1; }),
          field<AfdxBusStatistic>(36, 4, [](auto& o) { return o.reserved2; }),
          field<AfdxBusStatistic>(40, 4, [](auto& o) { return o.reserved3; }),
          field<AfdxBusStatistic>(44, 4, [](auto& o) { return o.reserved4; }),
          field<AfdxBusStatistic>(48, 4, [](auto& o) { return o.reserved5; }),
          field<AfdxBusStatistic>(52, 4, [](auto& o) { return o.reserved6; }),
          field<AfdxBusStatistic>(56, 4, [](auto& o) { return o.reserved7; }),
          field<AfdxBusStatistic>(60, 4, [](auto& o) { return o.reserved8; }),
          field<AfdxBusStatistic>(64, 4, [](auto& o) { return o.reserved9; }),
          field<AfdxBusStatistic>(68, 4, [](auto& o) { return o.reserved10; }),
          field<AfdxBusStatistic>(72, 4, [](auto& o) { return o.reserved11; }),
          field<AfdxBusStatistic>(76, 4, [](auto& o) { return o.reserved12; }),
          field<AfdxBusStatistic>(80, 4, [](auto& o) { return o.reserved13; }),
          field<AfdxBusStatistic>(84, 1, [](auto& o) { return o.reserved14; }),
          field<AfdxBusStatistic>(85, 1, [](auto& o) { return o.reserved15; }),
          field<AfdxBusStatistic>(86, 2, [](auto& o) { return o.reserved16; }),
          field<AfdxBusStatistic>(88, 2, [](auto& o) { return o.reserved17; }),
          field<AfdxBusStatistic>(90, 2, [](auto& o) { return o.reserved18; }),
          field<AfdxBusStatistic>(92, 4, [](auto& o) { return o.reserved19; })},
         0},
        {"AfdxErrorEvent", 109, 1064, 32, {},
         {field<AfdxErrorEvent>(32, 2, [](auto& o) { return o.channel; }),
          field<AfdxErrorEvent>(34, 2, [](auto& o) { return o.reserved1; }),
          field<AfdxErrorEvent>(36, 4, [](auto& o) { return o.reserved2; }),
          field<AfdxErrorEvent>(40, 1, [](auto& o) { return o.reserved3[0]; }),
          field<AfdxErrorEvent>(551, 1, [](auto& o) { return o.reserved3[511]; }),
          field<AfdxErrorEvent>(552, 1, [](auto& o) { return o.reserved4[0]; }),
          field<AfdxErrorEvent>(1063, 1, [](auto& o) { return o.reserved4[511]; })},
         0},
    };
}

// Run by the one round-trip test over every family's cases.
const bool registered = registerRoundTrips(cases);

// Frames built by a program: payloadLength is set from the payload whatever
// it held, a payload larger than the 16-bit field can count is written up to
// exactly the bytes the field counts, and objectSize % 4 zeros follow.
struct BuiltFrameCase {
    // Gives the case its name for PrintTo and the instantiation's name generator.
    const char* name;
    // Number of bytes put into the frame's payload; this may exceed what the 16-bit length can
    // count.
    size_t payload;
    uint16_t staleLength;  // what payloadLength held before writing
    // Expected size: 72 plus the payload bytes the 16-bit length can count.
    uint32_t objectSize;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const BuiltFrameCase& c, std::ostream* os) { *os << c.name; }

class BuiltAfdxFrame : public ::testing::TestWithParam<BuiltFrameCase> {};

// Sizing and writing must both take the length from the payload, not from payloadLength, and the
// frame read back must agree with what was written.
TEST_P(BuiltAfdxFrame, WritesTheBytesItsLengthCounts) {
    const BuiltFrameCase& c = GetParam();
    AfdxFrame frame;
    frame.payload = counting(c.payload);
    // Set before sizing, so a result built from this stale value would show up as a wrong
    // objectSize.
    frame.payloadLength = c.staleLength;
    frame.channel = 7;

    // Sizing comes before any writing here, so calculateObjectSize must already use the payload
    // rather than the stale length.
    EXPECT_EQ(frame.calculateObjectSize(), c.objectSize);
    const Bytes bytes = bytesOf(frame);
    // Padding is objectSize % 4 bytes, not a fill to the next multiple of four: 137 gives 138
    // bytes in all.
    ASSERT_EQ(bytes.size(), c.objectSize + c.objectSize % 4);
    // The header holds objectSize at offset 8.
    EXPECT_EQ(getU32(bytes, 8), c.objectSize);
    // Writing also stores the size in the frame itself.
    EXPECT_EQ(frame.objectSize, c.objectSize);
    // For 70001 payload bytes, 70001 % 65536 = 4465 bytes are counted, objectSize is 4537, and the
    // other 65536 bytes are not written.
    const size_t counted = c.objectSize - 72;
    // The length field at 64 is two bytes, least significant first.
    EXPECT_EQ(bytes[64] | bytes[65] << 8, static_cast<int>(counted));
    // Writing updates the frame's own payloadLength, replacing the stale value.
    EXPECT_EQ(frame.payloadLength, counted);
    EXPECT_TRUE(std::equal(bytes.begin() + 72, bytes.begin() + c.objectSize, frame.payload.begin()));
    // Only zeros follow the counted payload.
    EXPECT_TRUE(std::all_of(bytes.begin() + c.objectSize, bytes.end(), [](uint8_t b) { return b == 0; }));

    bool good = false;
    // good must come back true: reading the written frame leaves no error behind.
    auto again = readObject(bytes, &good);
    ASSERT_TRUE(again);
    EXPECT_TRUE(good);
    const auto& read = dynamic_cast<const AfdxFrame&>(*again);
    EXPECT_EQ(read.channel, 7);
    // The frame read back holds only the counted bytes, so a payload cut to 16 bits stays cut.
    EXPECT_EQ(read.payload, Bytes(frame.payload.begin(), frame.payload.begin() + counted));
    // Writing the frame that was read reproduces the same bytes, padding included.
    EXPECT_EQ(bytesOf(*again), bytes);
}

// In StaleLengthOverwritten, 3 payload bytes against a stale 500 give objectSize 75, a written
// length of 3 and three padding bytes; EmptyPayloadStaleLength gives 72 with a written length of
// zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuiltAfdxFrame,
    ::testing::Values(BuiltFrameCase{"Payload64", 64, 0, 136}, BuiltFrameCase{"Payload65", 65, 0, 137},
                      BuiltFrameCase{"StaleLengthOverwritten", 3, 500, 75},
                      BuiltFrameCase{"EmptyPayloadStaleLength", 0, 9, 72},
                      BuiltFrameCase{"PayloadBeyondSixteenBits", 70001, 0, 72 + 70001 % 65536}),
    [](const auto& info) { return std::string(info.param.name); });

// The line-status record on its own reads, writes and sizes its 16 bytes
// and leaves what follows it unread.
TEST(AfdxLineStatusRecord, ActsOnItsOwnSixteenBytes) {
    // The record sizes itself at 16 bytes, the same span that lineStatusFields checks inside
    // AfdxStatus.
    AfdxLineStatus record;
    EXPECT_EQ(record.calculateObjectSize(), 16u);

    // Eight bytes more than the record holds, so the read position shows whether the record stops
    // at its own end.
    const Bytes raw = counting(24);
    UncompressedFile in;
    in.write(reinterpret_cast<const char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
    // The written bytes are given a file size before they are read back through the same object.
    in.setFileSize(static_cast<std::streamsize>(raw.size()));
    record.read(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.tellg(), std::streampos(16));
    // reserved1 is the first two bytes, least significant first; reserved9 is the single byte at
    // 9, and reserved11 the four bytes at 12.
    EXPECT_EQ(record.reserved1, raw[0] | raw[1] << 8);
    EXPECT_EQ(record.reserved9, raw[9]);
    EXPECT_EQ(record.reserved11, getU32(raw, 12));

    // A fresh file, so tellp counts only what the record wrote.
    UncompressedFile out;
    record.write(out);
    const auto size = static_cast<std::streamsize>(out.tellp());
    ASSERT_EQ(size, 16);
    // As with the input, the size is set before the bytes are read back.
    out.setFileSize(size);
    Bytes written(16);
    out.read(reinterpret_cast<char*>(written.data()), size);
    // Writing gives back the first 16 bytes that were read, and none of the eight that follow
    // them.
    EXPECT_EQ(written, Bytes(raw.begin(), raw.begin() + 16));
}

// A payload length that reaches beyond the object takes nothing from outside
// it, neither the padding nor the next object: the frame keeps only the
// payload bytes that lie inside it.
struct LongLengthCase {
    const char* name;
    // Bytes the object spans, header included; the space left for the payload is objectSize - 72.
    uint32_t objectSize;
    // The stated length, larger than the space the object leaves for the payload.
    uint16_t payloadLength;
};

void PrintTo(const LongLengthCase& c, std::ostream* os) { *os << c.name; }

class AfdxFrameLengthBeyondObject : public ::testing::TestWithParam<LongLengthCase> {};

// Whatever payloadLength states, the payload must end at objectSize.
TEST_P(AfdxFrameLengthBeyondObject, TakesNothingFromOutsideTheObject) {
    const LongLengthCase& c = GetParam();
    // The object's bytes after the first 32 come from counting, and the length field is then
    // overwritten with the case's value.
    Bytes raw = rawObject(97, c.objectSize, counting(c.objectSize - 32));
    putU16(raw, 64, c.payloadLength);
    // The padding and the 32 bytes past it are filled with 0xEE rather than zeros, so any byte
    // taken from beyond objectSize would show up in the payload.
    raw.resize(raw.size() + c.objectSize % 4, 0xEE);  // padding, then the next object
    raw.resize(raw.size() + 32, 0xEE);

    const std::unique_ptr<ObjectHeaderBase> object = readObject(raw);
    ASSERT_TRUE(object);
    const auto& frame = dynamic_cast<const AfdxFrame&>(*object);
    // Expected payload: the object's bytes from 72 up to objectSize, however far the stated length
    // reaches.
    EXPECT_EQ(frame.payload, Bytes(raw.begin() + 72, raw.begin() + c.objectSize));
}

// In IntoThePadding, size 73 leaves one payload byte, and the stated 2 would reach the padding
// byte. OneByteBeyond keeps 4 of 5, the fifth being the first byte past an unpadded object. A
// 72-byte frame keeps nothing of 0xFFFF, and 77 keeps 5.
INSTANTIATE_TEST_SUITE_P(Cases, AfdxFrameLengthBeyondObject,
                         ::testing::Values(LongLengthCase{"IntoThePadding", 73, 2},
                                           LongLengthCase{"OneByteBeyond", 76, 5},
                                           LongLengthCase{"LargestLengthInAnEmptyFrame", 72, 0xFFFF},
                                           LongLengthCase{"LargestLength", 77, 0xFFFF}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
