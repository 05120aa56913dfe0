// The CAN and CAN FD classes and the headers: every class read from a
// patterned block and written back gives the same bytes, with its fields at
// their documented offsets.

#include <gtest/gtest.h>

#include "blf/CanDriverError.h"
#include "blf/CanDriverErrorExt.h"
#include "blf/CanDriverHwSync.h"
#include "blf/CanDriverStatistic.h"
#include "blf/CanErrorFrame.h"
#include "blf/CanErrorFrameExt.h"
#include "blf/CanFdErrorFrame64.h"
#include "blf/CanFdMessage.h"
#include "blf/CanFdMessage64.h"
#include "blf/CanMessage.h"
#include "blf/CanMessage2.h"
#include "blf/CanOverloadFrame.h"
#include "blf/CanSettingChanged.h"
#include "blf/LogContainer.h"
#include "blf/ObjectHeader2.h"
#include "blf/RestorePointContainer.h"
#include "blf_bytes.h"
#include "roundtrip.h"

using namespace blf;
using namespace blf_test;

namespace {

// Each case gives a name, the object type, the object size, the header size, bytes forced at given
// offsets before reading, the fields to check as offset, width and getter, and a last value that
// is nonzero only for LogContainer, the one case with a 16-byte header. The offsets show the
// packed layouts: CanSettingChanged's reserved2 fields sit at 35, 39 and 43, straight after the
// one-byte reserved1, and CanFdMessage's 64 data bytes run from 52 to 115.
std::vector<RoundTripCase> cases() {
    // The forced bytes set length fields so the block fits the stated size. CanErrorFrame's 5 at
    // offset 34 is its length: the object is then 40 bytes with the extension at 36, and with 0 it
    // is 36 bytes. RestorePointContainer's 5 at 46 is its dataLength, so data runs from 48 to 53.
    // CanFdMessage64's 12 at 34 puts data from 72 to 84, where extReserved1 is checked.
    // LogContainer's zeros at 16 select the stored method, leaving 39 - 32 = 7 data bytes.
    return {
        {"CanMessage", 1, 48, 32, {},
         {field<CanMessage>(32, 2, [](auto& o) { return o.channel; }),
          field<CanMessage>(34, 1, [](auto& o) { return o.flags; }),
          field<CanMessage>(35, 1, [](auto& o) { return o.dlc; }),
          field<CanMessage>(36, 4, [](auto& o) { return o.id; }),
          field<CanMessage>(40, 1, [](auto& o) { return o.data[0]; }),
          field<CanMessage>(47, 1, [](auto& o) { return o.data[7]; }),
          field<CanMessage>(24, 8, [](auto& o) { return o.timestamp; })},
         0},
        {"CanErrorFrame with extension", 2, 40, 32, {{34, 5}, {35, 0}},
         {field<CanErrorFrame>(32, 2, [](auto& o) { return o.channel; }),
          field<CanErrorFrame>(34, 2, [](auto& o) { return o.length; }),
          field<CanErrorFrame>(36, 4, [](auto& o) { return o.extension; })},
         0},
        {"CanErrorFrame without extension", 2, 36, 32, {{34, 0}, {35, 0}},
         {field<CanErrorFrame>(32, 2, [](auto& o) { return o.channel; })},
         0},
        {"CanOverloadFrame", 3, 40, 32, {},
         {field<CanOverloadFrame>(32, 2, [](auto& o) { return o.channel; }),
          field<CanOverloadFrame>(34, 2, [](auto& o) { return o.reserved1; }),
          field<CanOverloadFrame>(36, 4, [](auto& o) { return o.reserved2; })},
         0},
        {"CanDriverStatistic", 4, 64, 32, {},
         {field<CanDriverStatistic>(32, 2, [](auto& o) { return o.channel; }),
          field<CanDriverStatistic>(36, 4, [](auto& o) { return o.reserved2; }),
          field<CanDriverStatistic>(60, 4, [](auto& o) { return o.reserved8; })},
         0},
        {"CanDriverError", 31, 40, 32, {},
         {field<CanDriverError>(32, 2, [](auto& o) { return o.channel; }),
          field<CanDriverError>(35, 1, [](auto& o) { return o.reserved2; }),
          field<CanDriverError>(36, 4, [](auto& o) { return o.reserved3; })},
         0},
        {"CanDriverHwSync", 44, 40, 32, {},
         {field<CanDriverHwSync>(32, 2, [](auto& o) { return o.channel; }),
          field<CanDriverHwSync>(36, 4, [](auto& o) { return o.reserved3; })},
         0},
        {"CanErrorFrameExt", 73, 61, 32, {},
         {field<CanErrorFrameExt>(32, 2, [](auto& o) { return o.channel; }),
          field<CanErrorFrameExt>(43, 1, [](auto& o) { return o.reserved5; }),
          field<CanErrorFrameExt>(54, 2, [](auto& o) { return o.reserved9; }),
          field<CanErrorFrameExt>(56, 1, [](auto& o) { return o.data.at(0); }),
          field<CanErrorFrameExt>(60, 1, [](auto& o) { return o.data.at(4); })},
         0},
        {"CanDriverErrorExt", 74, 64, 32, {},
         {field<CanDriverErrorExt>(32, 2, [](auto& o) { return o.channel; }),
          field<CanDriverErrorExt>(46, 2, [](auto& o) { return o.reserved7; }),
          field<CanDriverErrorExt>(63, 1, [](auto& o) { return o.reserved8[15]; })},
         0},
        {"CanMessage2", 86, 54, 32, {},
         {field<CanMessage2>(36, 4, [](auto& o) { return o.id; }),
          field<CanMessage2>(40, 1, [](auto& o) { return o.data.at(0); }),
          field<CanMessage2>(45, 1, [](auto& o) { return o.data.at(5); }),
          field<CanMessage2>(46, 4, [](auto& o) { return o.reserved1; }),
          field<CanMessage2>(52, 2, [](auto& o) { return o.reserved4; })},
         0},
        {"CanFdMessage", 100, 120, 32, {},
         {field<CanFdMessage>(36, 4, [](auto& o) { return o.id; }),
          field<CanFdMessage>(45, 1, [](auto& o) { return o.fdFlags; }),
          field<CanFdMessage>(46, 1, [](auto& o) { return o.dataLength; }),
          field<CanFdMessage>(48, 4, [](auto& o) { return o.reserved4; }),
          field<CanFdMessage>(52, 1, [](auto& o) { return o.data[0]; }),
          field<CanFdMessage>(115, 1, [](auto& o) { return o.data[63]; }),
          field<CanFdMessage>(116, 4, [](auto& o) { return o.reserved5; })},
         0},
        {"CanFdMessage64 with extended data and trailing bytes", 101, 95, 32, {{34, 12}, {67, 84}},
         {field<CanFdMessage64>(32, 1, [](auto& o) { return o.channel; }),
          field<CanFdMessage64>(36, 4, [](auto& o) { return o.id; }),
          field<CanFdMessage64>(44, 4, [](auto& o) { return o.flags; }),
          field<CanFdMessage64>(68, 4, [](auto& o) { return o.reserved10; }),
          field<CanFdMessage64>(72, 1, [](auto& o) { return o.data.at(0); }),
          field<CanFdMessage64>(84, 4, [](auto& o) { return o.extReserved1; }),
          field<CanFdMessage64>(88, 4, [](auto& o) { return o.extReserved2; }),
          field<CanFdMessage64>(92, 1, [](auto& o) { return o.extReservedData.at(0); })},
         0},
        {"CanFdErrorFrame64 without extended data", 104, 83, 32, {{34, 5}, {42, 0}},
         {field<CanFdErrorFrame64>(32, 1, [](auto& o) { return o.channel; }),
          field<CanFdErrorFrame64>(44, 4, [](auto& o) { return o.reserved7; }),
          field<CanFdErrorFrame64>(74, 2, [](auto& o) { return o.reserved15; }),
          field<CanFdErrorFrame64>(76, 1, [](auto& o) { return o.data.at(0); }),
          field<CanFdErrorFrame64>(81, 1, [](auto& o) { return o.extReservedData.at(0); })},
         0},
        {"RestorePointContainer", 115, 53, 32, {{46, 5}, {47, 0}},
         {field<RestorePointContainer>(46, 2, [](auto& o) { return o.dataLength; }),
          field<RestorePointContainer>(48, 1, [](auto& o) { return o.data.at(0); })},
         0},
        {"CanSettingChanged", 129, 47, 32, {},
         {field<CanSettingChanged>(32, 2, [](auto& o) { return o.channel; }),
          field<CanSettingChanged>(34, 1, [](auto& o) { return o.reserved1; }),
          field<CanSettingChanged>(35, 4, [](auto& o) { return o.reserved2.extReserved1; }),
          field<CanSettingChanged>(39, 4, [](auto& o) { return o.reserved2.extReserved2; }),
          field<CanSettingChanged>(43, 1, [](auto& o) { return o.reserved2.extReservedData.at(0); })},
         0},
        {"LogContainer", 10, 39, 16, {{16, 0}, {17, 0}},
         {field<LogContainer>(24, 4, [](auto& o) { return o.uncompressedSize; }),
          field<LogContainer>(32, 1, [](auto& o) { return o.compressedData.at(0); })},
         3},
    };
}

// Run by the one round-trip test over every family's cases.
const bool registered = registerRoundTrips(cases);

// A fresh ObjectHeader is only its 32-byte header, so objectSize equals headerSize; the type 1
// sits at offset 12, a 2 at offset 16, the constructor's 7 at offset 22, and every other byte is
// zero.
TEST(ObjectHeaders, FreshHeadersWriteTheirDefaults) {
    ObjectHeader header(ObjectType::CanMessage, 7);
    const Bytes expected = {'L', 'O', 'B', 'J', 32, 0, 1, 0, 32, 0, 0, 0, 1, 0, 0, 0,
                            2,   0,   0,   0,   0,  0, 7, 0, 0,  0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(bytesOf(header), expected);

    // ObjectHeader2 has a 40-byte header of version 2, and with no body its objectSize is 40 too.
    ObjectHeader2 header2(ObjectType::MostPkt2);
    const Bytes bytes2 = bytesOf(header2);
    ASSERT_EQ(bytes2.size(), 40u);
    EXPECT_EQ(bytes2[4], 40);  // headerSize
    EXPECT_EQ(bytes2[6], 2);   // headerVersion
    EXPECT_EQ(getU32(bytes2, 8), 40u);
}

// write() derives headerSize and objectSize itself, overwriting hand-set values both in the bytes
// and in the object's fields.
TEST(ObjectHeaders, WriteRecomputesSizesSetByHand) {
    CanMessage m;
    m.headerSize = 99;
    m.objectSize = 1234;
    const Bytes bytes = bytesOf(m);
    EXPECT_EQ(bytes.size(), 48u);
    EXPECT_EQ(m.headerSize, 32);
    EXPECT_EQ(m.objectSize, 48u);
    EXPECT_EQ(getU32(bytes, 8), 48u);
}

TEST(ObjectHeaders, BuiltObjectsWriteWhatTheySize) {
    // Objects built by a program: lengths are set from the data on write, and
    // objectSize always equals the bytes written.
    CanFdMessage64 fd;
    fd.data.assign(20, 0xAB);
    // 72 bytes of fixed fields plus 20 data bytes; with no extension nothing follows the data.
    EXPECT_EQ(fd.calculateObjectSize(), 92u);
    Bytes bytes = bytesOf(fd);
    EXPECT_EQ(bytes.size(), 92u);
    EXPECT_EQ(bytes[34], 20);  // dataLength
    EXPECT_EQ(fd.dataLength, 20);

    CanFdMessage64 withExtension;
    withExtension.data.assign(8, 1);
    // 80 = 72 + 8 is where the data ends; the extension then adds extReserved1 and extReserved2,
    // four bytes each, plus the two extReservedData bytes, for 90 in all.
    withExtension.extDataOffset = 80;
    withExtension.extReservedData = {9, 9};
    bytes = bytesOf(withExtension);
    EXPECT_EQ(bytes.size(), 72u + 8 + 8 + 2);
    EXPECT_EQ(getU32(bytes, 8), bytes.size());
    EXPECT_TRUE(withExtension.hasExtData());
    // Identical bytes from a second write show that the first write left the object in a state
    // that writes the same again.
    EXPECT_EQ(bytesOf(withExtension), bytes);  // a second write agrees with the first

    RestorePointContainer rp;
    rp.data.assign(70000, 1);  // more than the 16-bit length can count
    bytes = bytesOf(rp);
    // 70000 % 65536 = 4464, so the object is 48 + 4464 = 4512 bytes: only as many data bytes are
    // written as the stored length counts, and calculateObjectSize agrees.
    EXPECT_EQ(bytes.size(), 48u + 70000 % 65536);
    EXPECT_EQ(rp.dataLength, 70000 % 65536);
    EXPECT_EQ(rp.calculateObjectSize(), bytes.size());

    CanFdMessage64 oversized;
    oversized.data.assign(300, 2);  // dataLength holds 300 mod 256
    bytes = bytesOf(oversized);
    // 300 % 256 = 44, so the object is 72 + 44 = 116 bytes, and the remaining data is not written.
    EXPECT_EQ(bytes[34], 300 % 256);
    EXPECT_EQ(bytes.size(), 72u + 300 % 256);
}

}  // namespace
