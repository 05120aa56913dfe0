// The serial, K-Line, J1708, GPS and WLAN classes: every class read from a
// patterned block and written back gives the same bytes, with its fields at
// their documented offsets and padding where the class has it; then what a
// round trip cannot show.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "blf/CompactSerialEvent.h"
#include "blf/GeneralSerialEvent.h"
#include "blf/GpsEvent.h"
#include "blf/J1708Message.h"
#include "blf/KLineStatusEvent.h"
#include "blf/SerialEvent.h"
#include "blf/SingleByteSerialEvent.h"
#include "blf/UncompressedFile.h"
#include "blf/WlanFrame.h"
#include "blf/WlanStatistic.h"
#include "blf_bytes.h"
#include "object_cases.h"
#include "roundtrip.h"

using namespace blf;
using namespace blf_test;

namespace {

// Shortens the field accessors below; it returns a reference to the record inside the object.
const GeneralSerialEvent& general(const SerialEvent& o) { return o.generalSerialEvent; }

// A serial event holding the general record with `dataLength` data bytes and
// `valuesLength` bytes of values; objectSize % 4 padding bytes follow.
RoundTripCase generalSerial(const char* name, uint8_t flags, uint32_t dataLength, uint32_t valuesLength) {
    // The fixed part ends at 64, followed by the data and then the values. For example, 3 data
    // bytes and 8 bytes of values give 75 bytes, followed by 75 % 4 = 3 padding bytes.
    const uint32_t size = 64 + dataLength + valuesLength;
    const uint32_t valuesAt = 64 + dataLength;
    // setBytes puts the flags and both lengths in place of the pattern, so the lengths the reader
    // takes match the size computed above.
    RoundTripCase c{name, 90, size, 32,
                    joined(u32At(32, flags), u32At(48, dataLength), u32At(52, valuesLength)),
                    {field<SerialEvent>(32, 4, [](auto& o) { return o.flags; }),
                     field<SerialEvent>(36, 4, [](auto& o) { return o.reserved1; }),
                     field<SerialEvent>(40, 4, [](auto& o) { return o.reserved2; }),
                     field<SerialEvent>(44, 4, [](auto& o) { return o.reserved3; }),
                     field<SerialEvent>(48, 4, [](auto& o) { return general(o).dataLength; }),
                     field<SerialEvent>(52, 4, [](auto& o) { return general(o).valuesLength; }),
                     field<SerialEvent>(56, 8, [](auto& o) { return general(o).reserved; })},
                    size % 4};
    // A part's first byte is checked only when that part exists. With no data, offset 64 belongs
    // to the values or to nothing.
    if (dataLength) c.fields.push_back(field<SerialEvent>(64, 1, [](auto& o) { return general(o).data.at(0); }));
    // A whole 8-byte value needs at least 8 bytes of values; the 5-byte case has only a tail.
    if (valuesLength >= 8)
        c.fields.push_back(field<SerialEvent>(valuesAt, 8, [](auto& o) { return general(o).values.at(0); }));
    // The tail starts after the last whole value. With 2 data bytes and 11 bytes of values, the
    // values start at 66, one whole value runs to 73, and the 3-byte tail fills 74 to 76, followed
    // by 77 % 4 = 1 padding byte.
    if (valuesLength % 8)
        c.fields.push_back(field<SerialEvent>(valuesAt + valuesLength / 8 * 8, 1,
                                              [](auto& o) { return general(o).valuesTail.at(0); }));
    return c;
}

// The single-byte record fills offsets 48 to 63: the byte at 48, then 15 reserved bytes. The
// object stays at 64 bytes with no padding.
RoundTripCase singleByteSerial(const char* name, uint8_t flags) {
    return {name, 90, 64, 32, u32At(32, flags),
            {field<SerialEvent>(32, 4, [](auto& o) { return o.flags; }),
             field<SerialEvent>(48, 1, [](auto& o) { return o.singleByteSerialEvent.byte; }),
             field<SerialEvent>(49, 1, [](auto& o) { return o.singleByteSerialEvent.reserved[0]; }),
             field<SerialEvent>(63, 1, [](auto& o) { return o.singleByteSerialEvent.reserved[14]; })},
            0};
}

// The layout is fixed at 296 bytes: 255 data bytes from 39 to 293, then a 2-byte reserved field.
// Numbers 55 and 56 both read into it.
RoundTripCase j1708(const char* name, uint32_t type) {
    return {name, type, 296, 32, {},
            {field<J1708Message>(32, 2, [](auto& o) { return o.channel; }),
             field<J1708Message>(34, 1, [](auto& o) { return o.reserved1; }),
             field<J1708Message>(35, 1, [](auto& o) { return o.reserved2; }),
             field<J1708Message>(36, 2, [](auto& o) { return o.reserved3; }),
             field<J1708Message>(38, 1, [](auto& o) { return o.reserved4; }),
             field<J1708Message>(39, 1, [](auto& o) { return o.data[0]; }),
             field<J1708Message>(293, 1, [](auto& o) { return o.data[254]; }),
             field<J1708Message>(294, 2, [](auto& o) { return o.reserved5; })},
            0};
}

// frameLength at 42 is the only set field. The data starts at 48 and the object is 48 +
// frameLength bytes, so 7 bytes give 55 and 55 % 4 = 3 padding bytes.
RoundTripCase wlanFrame(const char* name, uint16_t frameLength) {
    const uint32_t size = 48u + frameLength;
    RoundTripCase c{name, 93, size, 32, u16At(42, frameLength),
                    {field<WlanFrame>(32, 2, [](auto& o) { return o.channel; }),
                     field<WlanFrame>(34, 2, [](auto& o) { return o.reserved1; }),
                     field<WlanFrame>(36, 1, [](auto& o) { return o.reserved2; }),
                     field<WlanFrame>(37, 1, [](auto& o) { return o.reserved3; }),
                     field<WlanFrame>(38, 2, [](auto& o) { return o.reserved4; }),
                     field<WlanFrame>(40, 2, [](auto& o) { return o.reserved5; }),
                     field<WlanFrame>(42, 2, [](auto& o) { return o.frameLength; }),
                     field<WlanFrame>(44, 4, [](auto& o) { return o.reserved6; })},
                    size % 4};
    // With data present, its first and last bytes fix both ends of frameData at offsets 48 and
    // size - 1.
    if (frameLength) {
        c.fields.push_back(field<WlanFrame>(48, 1, [](auto& o) { return o.frameData.at(0); }));
        c.fields.push_back(field<WlanFrame>(size - 1, 1, [](auto& o) { return o.frameData.back(); }));
    }
    return c;
}

// As the field checks of each case show, flags 0x00 and 0x01 lead to the general record, 0x04 and
// 0x0C to the single-byte record, and 0x08 to the compact record.
std::vector<RoundTripCase> cases() {
    return {
        generalSerial("SerialEvent with 3 data bytes and 1 value", 0x00, 3, 8),
        generalSerial("SerialEvent general by flags 0x01", 0x01, 2, 16),
        generalSerial("SerialEvent general without parts", 0x00, 0, 0),
        // valuesLength not a multiple of 8: the bytes after the last whole
        // value come back as they were.
        generalSerial("SerialEvent with 1 value and 3 bytes", 0x00, 2, 11),
        generalSerial("SerialEvent with 5 bytes of values", 0x00, 0, 5),
        generalSerial("SerialEvent with 2 values and 7 bytes", 0x00, 1, 23),
        singleByteSerial("SerialEvent single byte", 0x04),
        singleByteSerial("SerialEvent single byte by flags 0x0C", 0x0C),
        {"SerialEvent compact", 90, 64, 32, u32At(32, 0x08),
         {field<SerialEvent>(48, 1, [](auto& o) { return o.compactSerialEvent.compactLength; }),
          field<SerialEvent>(49, 1, [](auto& o) { return o.compactSerialEvent.compactData[0]; }),
          field<SerialEvent>(63, 1, [](auto& o) { return o.compactSerialEvent.compactData[14]; })},
         0},
        {"KLineStatusEvent", 99, 72, 32, {},
         {field<KLineStatusEvent>(32, 2, [](auto& o) { return o.channel; }),
          field<KLineStatusEvent>(34, 2, [](auto& o) { return o.reserved1; }),
          field<KLineStatusEvent>(36, 4, [](auto& o) { return o.reserved2; }),
          field<KLineStatusEvent>(40, 8, [](auto& o) { return o.reserved3; }),
          field<KLineStatusEvent>(48, 1, [](auto& o) { return o.reserved4[0]; }),
          field<KLineStatusEvent>(71, 1, [](auto& o) { return o.reserved4[23]; })},
         0},
        j1708("J1708Message of type 55", 55),
        j1708("J1708Message of type 56", 56),
        {"GpsEvent", 46, 80, 32, {},
         {field<GpsEvent>(32, 4, [](auto& o) { return o.reserved1; }),
          field<GpsEvent>(36, 2, [](auto& o) { return o.reserved2; }),
          field<GpsEvent>(38, 2, [](auto& o) { return o.reserved3; }),
          field<GpsEvent>(40, 8, [](auto& o) { return o.reserved4; }),
          field<GpsEvent>(48, 8, [](auto& o) { return o.reserved5; }),
          field<GpsEvent>(56, 8, [](auto& o) { return o.reserved6; }),
          field<GpsEvent>(64, 8, [](auto& o) { return o.reserved7; }),
          field<GpsEvent>(72, 8, [](auto& o) { return o.reserved8; })},
         0},
        wlanFrame("WlanFrame without data", 0),
        wlanFrame("WlanFrame padded by 1", 1),
        wlanFrame("WlanFrame with 2 bytes padded by 2", 2),
        wlanFrame("WlanFrame padded by 3", 7),
        {"WlanStatistic", 94, 64, 32, {},
         {field<WlanStatistic>(32, 2, [](auto& o) { return o.channel; }),
          field<WlanStatistic>(34, 2, [](auto& o) { return o.reserved1; }),
          field<WlanStatistic>(36, 4, [](auto& o) { return o.reserved2; }),
          field<WlanStatistic>(40, 4, [](auto& o) { return o.reserved3; }),
          field<WlanStatistic>(44, 4, [](auto& o) { return o.reserved4; }),
          field<WlanStatistic>(48, 4, [](auto& o) { return o.reserved5; }),
          field<WlanStatistic>(52, 4, [](auto& o) { return o.reserved6; }),
          field<WlanStatistic>(56, 4, [](auto& o) { return o.reserved7; }),
          field<WlanStatistic>(60, 4, [](auto& o) { return o.reserved8; })},
         0},
    };
}

// Run by the one round-trip test over every family's cases.
const bool registered = registerRoundTrips(cases);

// A default-constructed object, so these cases check what a new object of the class sizes and
// writes.
template <class T>
std::unique_ptr<ObjectHeaderBase> fresh() {
    return std::make_unique<T>();
}

// flags is set first, and fill then sets record fields. The compact case shows that the flags
// alone decide which record is written.
std::unique_ptr<ObjectHeaderBase> serial(uint32_t flags, const std::function<void(SerialEvent&)>& fill) {
    auto o = std::make_unique<SerialEvent>();
    o->flags = flags;
    fill(*o);
    return o;
}

// FreshJ1708Message's u32 at offset 12 is the object number, which must be 55. The fresh cases
// need no padding because their sizes are multiples of 4.
std::vector<BuiltCase> builtCases() {
    return {
        {"FreshSerialEvent", fresh<SerialEvent>, 64, 0, {{48, 0}, {52, 0}}, {}},
        {"FreshKLineStatusEvent", fresh<KLineStatusEvent>, 72, 0, {}, {}},
        {"FreshJ1708Message", fresh<J1708Message>, 296, 0, {{12, 55}}, {}},
        {"FreshGpsEvent", fresh<GpsEvent>, 80, 0, {}, {}},
        {"FreshWlanFrame", fresh<WlanFrame>, 48, 0, {}, {}},
        {"FreshWlanStatistic", fresh<WlanStatistic>, 64, 0, {}, {}},
        // The general record's lengths are taken from its parts before the
        // object is sized, whatever they held.
        {"SerialEventWithStaleLengths",
         [] {
             // dataLength 99 and valuesLength 0 disagree with the parts, and writing must give 3
             // and 8. The value -2 is written at 64 + 3 = 67 as the little-endian words 0xFFFFFFFE
             // and 0xFFFFFFFF. The object is 75 bytes with 3 padding bytes.
             return serial(0, [](SerialEvent& o) {
                 o.generalSerialEvent.data = {1, 2, 3};
                 o.generalSerialEvent.values = {-2};
                 o.generalSerialEvent.dataLength = 99;
                 o.generalSerialEvent.valuesLength = 0;
             });
         },
         75, 3, {{48, 3}, {52, 8}, {67, 0xFFFFFFFEu}, {71, 0xFFFFFFFFu}}, {{64, 1}, {66, 3}}},
        // Nothing follows the values but their tail, which valuesLength counts.
        {"SerialEventWithATail",
         [] {
             // One value and a 3-byte tail make valuesLength 8 + 3 = 11 and objectSize 75. The
             // value's low word 0x05060708 sits at 64 and its top byte 0x01 at 71, with the tail
             // at 72 to 74. Flags 0x10 still gives the general record.
             return serial(0x10, [](SerialEvent& o) {
                 o.generalSerialEvent.values = {0x0102030405060708};
                 o.generalSerialEvent.valuesTail = {0xA1, 0xA2, 0xA3};
             });
         },
         75, 3, {{32, 0x10}, {48, 0}, {52, 11}, {64, 0x05060708}}, {{71, 0x01}, {72, 0xA1}, {74, 0xA3}}},
        // A tail of eight bytes or more is written whole; read back, its
        // leading bytes become whole values and the same bytes are written.
        {"SerialEventWithALongTail",
         [] {
             // The nine tail bytes give valuesLength 9 and objectSize 73, with 73 % 4 = 1 padding
             // byte. Bytes 64 to 67 hold 1 to 4, and byte 72 holds 9.
             return serial(0, [](SerialEvent& o) { o.generalSerialEvent.valuesTail = counting(9); });
         },
         73, 1, {{52, 9}, {64, 0x04030201}}, {{72, 9}}},
        // A single-byte record written by the library carries zeros after
        // its byte unless it was read with other bytes there.
        {"SerialEventWithASingleByte",
         [] { return serial(SerialEventFlagSingleByte, [](SerialEvent& o) { o.singleByteSerialEvent.byte = 0x5A; }); },
         64, 0, {{52, 0}, {56, 0}, {60, 0}}, {{48, 0x5A}, {49, 0}, {51, 0}}},
        // The records that flags does not choose stay out of the object.
        {"SerialEventCompactBesideAGeneralRecord",
         [] {
             // The general record's 40 data bytes are left out, so the size stays 64.
             // compactLength 2 is at 48, and the 0x77 set at index 1 is at 50.
             return serial(SerialEventFlagCompact, [](SerialEvent& o) {
                 o.compactSerialEvent.compactLength = 2;
                 o.compactSerialEvent.compactData[1] = 0x77;
                 o.generalSerialEvent.data = counting(40);
             });
         },
         64, 0, {}, {{48, 2}, {49, 0}, {50, 0x77}, {63, 0}}},
        {"WlanFrameWithStaleLength",
         [] {
             // frameLength 5 is stale. The 2 data bytes make it 2 at 42 and 43 and the size 50,
             // followed by 50 % 4 = 2 padding bytes.
             auto o = std::make_unique<WlanFrame>();
             o->frameData = {0xAA, 0xBB};
             o->frameLength = 5;
             return o;
         },
         50, 2, {}, {{42, 2}, {43, 0}, {48, 0xAA}, {49, 0xBB}}},
    };
}

class BuiltSerialObject : public ::testing::TestWithParam<BuiltCase> {};

TEST_P(BuiltSerialObject, WritesWhatItSizesAndReadsBackUnchanged) { checkBuilt(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, BuiltSerialObject, ::testing::ValuesIn(builtCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class SerialLengthBeyondObject : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SerialLengthBeyondObject, TakesNothingBeyondTheObject) { checkTakesNothingBeyond(GetParam()); }

// SerialEventData asks for 64 + 3 = 67 bytes of a 66-byte object, and SerialEventValues asks for
// 83 of 75. In the wrapping case, 8 + 0xFFFFFFF8 is 2^32, which is 0 in 32-bit arithmetic, yet
// each length alone reaches beyond 72. In WlanFrameIntoPadding, the u32 at 40 puts 2 in the u16 at
// 42, and objectSize 49 holds one frame byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialLengthBeyondObject,
    ::testing::Values(
        // flags (offset 32) hold 0, so the general record follows.
        LengthCase{"SerialEventData", 90, 66, {{32, 0}, {48, 3}, {52, 0}}, 2},
        LengthCase{"SerialEventValues", 90, 75, {{32, 0}, {48, 3}, {52, 16}}, 3},
        // One whole value fits, the five bytes of the tail do not.
        LengthCase{"SerialEventValueTail", 90, 76, {{32, 0}, {48, 0}, {52, 13}}},
        LengthCase{"SerialEventLengthsWrappingTo32Bits", 90, 72, {{32, 0}, {48, 8}, {52, 0xFFFFFFF8u}}},
        // The padding byte after the frame is no part of it.
        LengthCase{"WlanFrameIntoPadding", 93, 49, {{40, 0x00020000u}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A 16-bit frame length counts the data modulo 65536, and exactly the bytes
// it counts are written.
TEST(WlanFrame, LengthCountsExactlyTheBytesWritten) {
    WlanFrame frame;
    // 65539 data bytes give frameLength 65539 mod 65536 = 3, so only 3 bytes are written. That
    // makes objectSize 48 + 3 = 51, plus 51 % 4 = 3 padding bytes, 54 in all.
    frame.frameData = counting(65536 + 3);
    const Bytes bytes = bytesOf(frame);
    ASSERT_EQ(bytes.size(), 51u + 3u);
    EXPECT_EQ(getU32(bytes, 8), 51u);
    EXPECT_EQ(bytes[42] | bytes[43] << 8, 3);
    EXPECT_EQ(Bytes(bytes.begin() + 48, bytes.begin() + 51), counting(3));
}

// The records also stand on their own: each reads, writes and sizes just
// its own bytes.
TEST(SerialRecords, ReadAndWriteTheirOwnBytes) {
    // Writes the input into one in-memory file, reads the record from it, and returns what the
    // record writes into a second file. Each record must size itself as the input's length. tellp
    // gives the count written, and setFileSize is called with it before reading that count back.
    auto roundTrip = [](auto& record, const Bytes& in) {
        UncompressedFile stream;
        stream.write(reinterpret_cast<const char*>(in.data()), static_cast<std::streamsize>(in.size()));
        stream.setFileSize(static_cast<std::streamsize>(in.size()));
        record.read(stream);
        EXPECT_TRUE(stream.good());
        EXPECT_EQ(record.calculateObjectSize(), in.size());
        UncompressedFile out;
        record.write(out);
        const auto size = static_cast<std::streamsize>(out.tellp());
        out.setFileSize(size);
        Bytes written(static_cast<size_t>(size));
        out.read(reinterpret_cast<char*>(written.data()), size);
        return written;
    };

    // Bytes 0x30 to 0x3F: byte 0 is the single byte or compactLength, and byte 15 is reserved[14]
    // or compactData[14].
    const Bytes sixteen = counting(16, 0x30);
    SingleByteSerialEvent single;
    EXPECT_EQ(roundTrip(single, sixteen), sixteen);
    EXPECT_EQ(single.byte, 0x30);
    EXPECT_EQ(single.reserved[14], 0x3F);

    CompactSerialEvent compact;
    EXPECT_EQ(roundTrip(compact, sixteen), sixteen);
    EXPECT_EQ(compact.compactLength, 0x30);
    EXPECT_EQ(compact.compactData[14], 0x3F);

    // A general record read alone takes the bytes its parts already hold.
    GeneralSerialEvent generalRecord;
    // The parts are sized before reading: 2 data bytes, one 8-byte value and a 1-byte tail. That
    // makes 16 + 2 + 8 + 1 = 27 bytes, matching the lengths 2 and 9 put at offsets 0 and 4.
    generalRecord.data.resize(2);
    generalRecord.values.resize(1);
    generalRecord.valuesTail.resize(1);
    Bytes record = counting(16 + 2 + 9);
    putU32(record, 0, 2);
    putU32(record, 4, 9);
    EXPECT_EQ(roundTrip(generalRecord, record), record);
    // The last input byte must land in the tail, after the eight bytes taken as the one value.
    EXPECT_EQ(generalRecord.valuesTail.at(0), record.back());
}

}  // namespace
