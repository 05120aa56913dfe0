// The FlexRay classes: every class read from a patterned block and written
// back gives the same bytes, with its fields at their documented offsets;
// the one variable payload is bounded by the object and by its 16-bit length.

#include <gtest/gtest.h>

#include <algorithm>

#include "blf/Exception.h"
#include "blf/FlexRayData.h"
#include "blf/FlexRayStatusEvent.h"
#include "blf/FlexRaySync.h"
#include "blf/FlexRayV6Message.h"
#include "blf/FlexRayV6StartCycleEvent.h"
#include "blf/FlexRayVFrError.h"
#include "blf/FlexRayVFrReceiveMsg.h"
#include "blf/FlexRayVFrReceiveMsgEx.h"
#include "blf/FlexRayVFrStartCycle.h"
#include "blf/FlexRayVFrStatus.h"
#include "blf_bytes.h"
#include "roundtrip.h"

using namespace blf;
using namespace blf_test;

namespace {

// Each case gives a label, the object type number and the full object size (as rawObject(66, 121,
// …) below uses them), and 32 where the body starts. Then come byte patches laid over the
// patterned block, and field checks, each naming a byte offset, a width and the member that must
// hold the bytes found there.
std::vector<RoundTripCase> cases() {
    // The patches are little-endian pairs at offsets 56 and 57, the dataLength field. {3, 0}
    // states 3 and {0x2C, 0x01} states 0x012C = 300, more than the 254-byte block at 76..329. The
    // ReceiveMsgEx cases state 0 (size 116) and 5 (size 121, with the payload at 116..120).
    return {
        {"FlexRayData", 29, 56, 32, {},
         {field<FlexRayData>(32, 2, [](auto& o) { return o.channel; }),
          field<FlexRayData>(34, 1, [](auto& o) { return o.reserved1; }),
          field<FlexRayData>(36, 2, [](auto& o) { return o.frameId; }),
          field<FlexRayData>(38, 2, [](auto& o) { return o.headerCrc; }),
          field<FlexRayData>(42, 2, [](auto& o) { return o.reserved5; }),
          field<FlexRayData>(44, 1, [](auto& o) { return o.data[0]; }),
          field<FlexRayData>(55, 1, [](auto& o) { return o.data[11]; })},
         0},
        {"FlexRaySync", 30, 56, 32, {},
         {field<FlexRaySync>(36, 2, [](auto& o) { return o.frameId; }),
          field<FlexRaySync>(38, 2, [](auto& o) { return o.headerCrc; }),
          field<FlexRaySync>(44, 1, [](auto& o) { return o.data[0]; }),
          field<FlexRaySync>(54, 1, [](auto& o) { return o.data[10]; }),
          field<FlexRaySync>(55, 1, [](auto& o) { return o.cycle; })},
         0},
        {"FlexRayV6StartCycleEvent", 40, 56, 32, {},
         {field<FlexRayV6StartCycleEvent>(32, 2, [](auto& o) { return o.channel; }),
          field<FlexRayV6StartCycleEvent>(48, 4, [](auto& o) { return o.reserved6; }),
          field<FlexRayV6StartCycleEvent>(52, 1, [](auto& o) { return o.data[0]; }),
          field<FlexRayV6StartCycleEvent>(53, 1, [](auto& o) { return o.data[1]; }),
          field<FlexRayV6StartCycleEvent>(54, 2, [](auto& o) { return o.reserved7; })},
         0},
        {"FlexRayV6Message", 41, 128, 32, {},
         {field<FlexRayV6Message>(32, 2, [](auto& o) { return o.channel; }),
          field<FlexRayV6Message>(52, 2, [](auto& o) { return o.frameId; }),
          field<FlexRayV6Message>(54, 2, [](auto& o) { return o.headerCrc; }),
          field<FlexRayV6Message>(56, 2, [](auto& o) { return o.frameFlags; }),
          field<FlexRayV6Message>(58, 1, [](auto& o) { return o.reserved7; }),
          field<FlexRayV6Message>(59, 1, [](auto& o) { return o.cycle; }),
          field<FlexRayV6Message>(62, 2, [](auto& o) { return o.reserved10; }),
          field<FlexRayV6Message>(64, 1, [](auto& o) { return o.data[0]; }),
          field<FlexRayV6Message>(127, 1, [](auto& o) { return o.data[63]; })},
         0},
        {"FlexRayStatusEvent", 45, 80, 32, {},
         {field<FlexRayStatusEvent>(32, 2, [](auto& o) { return o.channel; }),
          field<FlexRayStatusEvent>(42, 2, [](auto& o) { return o.reserved5; }),
          field<FlexRayStatusEvent>(44, 1, [](auto& o) { return o.reserved6[0]; }),
          field<FlexRayStatusEvent>(79, 1, [](auto& o) { return o.reserved6[35]; })},
         0},
        {"FlexRayVFrError", 47, 72, 32, {},
         {field<FlexRayVFrError>(32, 2, [](auto& o) { return o.channel; }),
          field<FlexRayVFrError>(36, 2, [](auto& o) { return o.channelMask; }),
          field<FlexRayVFrError>(38, 1, [](auto& o) { return o.cycle; }),
          field<FlexRayVFrError>(39, 1, [](auto& o) { return o.reserved2; }),
          field<FlexRayVFrError>(52, 1, [](auto& o) { return o.reserved6[0]; }),
          field<FlexRayVFrError>(68, 4, [](auto& o) { return o.reserved7; })},
         0},
        {"FlexRayVFrStatus", 48, 104, 32, {},
         {field<FlexRayVFrStatus>(36, 2, [](auto& o) { return o.channelMask; }),
          field<FlexRayVFrStatus>(52, 4, [](auto& o) { return o.reserved7; }),
          field<FlexRayVFrStatus>(56, 4, [](auto& o) { return o.statusType; }),
          field<FlexRayVFrStatus>(60, 4, [](auto& o) { return o.statusData[0]; }),
          field<FlexRayVFrStatus>(64, 4, [](auto& o) { return o.statusData[1]; }),
          field<FlexRayVFrStatus>(68, 1, [](auto& o) { return o.reserved8[0]; }),
          field<FlexRayVFrStatus>(103, 1, [](auto& o) { return o.reserved8[35]; })},
         0},
        {"FlexRayVFrStartCycle", 49, 96, 32, {},
         {field<FlexRayVFrStartCycle>(36, 2, [](auto& o) { return o.channelMask; }),
          field<FlexRayVFrStartCycle>(38, 1, [](auto& o) { return o.reserved2; }),
          field<FlexRayVFrStartCycle>(39, 1, [](auto& o) { return o.cycle; }),
          field<FlexRayVFrStartCycle>(48, 2, [](auto& o) { return o.reserved5; }),
          field<FlexRayVFrStartCycle>(50, 1, [](auto& o) { return o.data[0]; }),
          field<FlexRayVFrStartCycle>(61, 1, [](auto& o) { return o.data[11]; }),
          field<FlexRayVFrStartCycle>(62, 2, [](auto& o) { return o.reserved6; }),
          field<FlexRayVFrStartCycle>(68, 1, [](auto& o) { return o.reserved8[0]; }),
          field<FlexRayVFrStartCycle>(88, 8, [](auto& o) { return o.reserved9; })},
         0},
        // The stated payload length never sizes the fixed data block: a
        // small one and one beyond the block both leave all 254 bytes read
        // and the length carried as it is.
        {"FlexRayVFrReceiveMsg stating a short payload", 50, 336, 32, {{56, 3}, {57, 0}},
         {field<FlexRayVFrReceiveMsg>(36, 2, [](auto& o) { return o.channelMask; }),
          field<FlexRayVFrReceiveMsg>(48, 2, [](auto& o) { return o.frameId; }),
          field<FlexRayVFrReceiveMsg>(50, 2, [](auto& o) { return o.headerCrcA; }),
          field<FlexRayVFrReceiveMsg>(52, 2, [](auto& o) { return o.headerCrcB; }),
          field<FlexRayVFrReceiveMsg>(56, 2, [](auto& o) { return o.dataLength; }),
          field<FlexRayVFrReceiveMsg>(58, 1, [](auto& o) { return o.cycle; }),
          field<FlexRayVFrReceiveMsg>(59, 1, [](auto& o) { return o.reserved7; }),
          field<FlexRayVFrReceiveMsg>(68, 4, [](auto& o) { return o.frameFlags; }),
          field<FlexRayVFrReceiveMsg>(76, 1, [](auto& o) { return o.data[0]; }),
          field<FlexRayVFrReceiveMsg>(329, 1, [](auto& o) { return o.data[253]; }),
          field<FlexRayVFrReceiveMsg>(330, 2, [](auto& o) { return o.reserved11; }),
          field<FlexRayVFrReceiveMsg>(332, 4, [](auto& o) { return o.reserved12; })},
         0},
        {"FlexRayVFrReceiveMsg stating more than its data block", 50, 336, 32, {{56, 0x2C}, {57, 0x01}},
         {field<FlexRayVFrReceiveMsg>(56, 2, [](auto& o) { return o.dataLength; }),
          field<FlexRayVFrReceiveMsg>(58, 1, [](auto& o) { return o.cycle; }),
          field<FlexRayVFrReceiveMsg>(329, 1, [](auto& o) { return o.data[253]; }),
          field<FlexRayVFrReceiveMsg>(330, 2, [](auto& o) { return o.reserved11; })},
         0},
        {"FlexRayVFrReceiveMsgEx without payload", 66, 116, 32, {{56, 0}, {57, 0}},
         {field<FlexRayVFrReceiveMsgEx>(36, 2, [](auto& o) { return o.channelMask; }),
          field<FlexRayVFrReceiveMsgEx>(38, 2, [](auto& o) { return o.reserved2; }),
          field<FlexRayVFrReceiveMsgEx>(48, 2, [](auto& o) { return o.frameId; }),
          field<FlexRayVFrReceiveMsgEx>(52, 2, [](auto& o) { return o.headerCrcB; }),
          field<FlexRayVFrReceiveMsgEx>(56, 2, [](auto& o) { return o.dataLength; }),
          field<FlexRayVFrReceiveMsgEx>(58, 2, [](auto& o) { return o.cycle; }),
          field<FlexRayVFrReceiveMsgEx>(68, 4, [](auto& o) { return o.frameFlags; }),
          field<FlexRayVFrReceiveMsgEx>(88, 2, [](auto& o) { return o.reserved13; }),
          field<FlexRayVFrReceiveMsgEx>(115, 1, [](auto& o) { return o.reserved14[25]; })},
         0},
        {"FlexRayVFrReceiveMsgEx with payload", 66, 121, 32, {{56, 5}, {57, 0}},
         {field<FlexRayVFrReceiveMsgEx>(58, 2, [](auto& o) { return o.cycle; }),
          field<FlexRayVFrReceiveMsgEx>(116, 1, [](auto& o) { return o.data.at(0); }),
          field<FlexRayVFrReceiveMsgEx>(120, 1, [](auto& o) { return o.data.at(4); })},
         0},
    };
}

// Run by the one round-trip test over every family's cases.
const bool registered = registerRoundTrips(cases);

// A ReceiveMsgEx of 121 bytes has room for 5 payload bytes after its fixed 116. A stated length of
// 6 or of 0xFFFF must still yield exactly those 5 bytes, with the stated length kept unchanged.
TEST(FlexRayObjects, PayloadBeyondTheObjectKeepsWhatTheObjectHolds) {
    // The 84-byte body is the fixed part after the 32-byte header (116 − 32); dataLength sits at
    // body offset 24, which is object offset 56.
    Bytes body(84, 0);
    body[24] = 6;  // dataLength: one byte more than the object holds
    // Appends the five payload bytes, all 0xEE, making the body 89 bytes for a 121-byte object.
    body.resize(84 + 5, 0xEE);
    for (uint16_t length : {6, 0xFFFF}) {
        // Overwrites the length on each pass, so both a length one past the payload and the 16-bit
        // maximum are tried.
        putU16(body, 24, length);
        // rawObject puts the header for type 66 and size 121 before the body, and readObject
        // parses the result back.
        auto object = readObject(rawObject(66, 121, body));
        auto& m = dynamic_cast<FlexRayVFrReceiveMsgEx&>(*object);
        EXPECT_EQ(m.dataLength, length);
        EXPECT_EQ(m.data, Bytes(5, 0xEE));
    }
}

// A payload of 70000 bytes cannot be stated in the 16-bit length field, so writing keeps only the
// counted 70000 mod 65536 = 4464 bytes. The object is then 116 + 4464 = 4580 bytes, and its size,
// length field and payload must all agree.
TEST(FlexRayObjects, PayloadLongerThanItsLengthFieldIsWrittenAsCounted) {
    FlexRayVFrReceiveMsgEx m;
    m.data.resize(70000);
    // Each byte is i * 13 cut to 8 bits.
    for (size_t i = 0; i < m.data.size(); ++i) m.data[i] = static_cast<uint8_t>(i * 13);
    const Bytes bytes = bytesOf(m);
    const size_t counted = 70000 % 65536;
    ASSERT_EQ(bytes.size(), 116 + counted);
    // Writing sets dataLength to the counted 4464.
    EXPECT_EQ(m.dataLength, counted);
    // The little-endian length at bytes 56..57 of the output is the same 4464.
    EXPECT_EQ(bytes[56] | bytes[57] << 8, static_cast<int>(counted));
    // The object size at offset 8 and calculateObjectSize both give the full written length of
    // 4580.
    EXPECT_EQ(getU32(bytes, 8), bytes.size());
    EXPECT_EQ(m.calculateObjectSize(), bytes.size());
    // The written payload must equal the first 4464 bytes of data.
    EXPECT_TRUE(std::equal(bytes.begin() + 116, bytes.end(), m.data.begin()));
}

}  // namespace
