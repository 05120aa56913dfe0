// FlexRay objects through the dispatch and their encoders into packets of
// link type 210, read back byte for byte.
#include <gtest/gtest.h>

#include "blf/FlexRayData.h"
#include "blf/FlexRaySync.h"
#include "blf/FlexRayV6Message.h"
#include "blf/FlexRayV6StartCycleEvent.h"
#include "blf/FlexRayVFrError.h"
#include "blf/FlexRayVFrReceiveMsg.h"
#include "blf/FlexRayVFrReceiveMsgEx.h"
#include "blf/FlexRayVFrStartCycle.h"
#include "blf/FlexRayVFrStatus.h"
#include "converted_packets.h"

using namespace blf;
using namespace converter_test;
using test_support::toHex;

namespace {

// Each case converts one object and expects exactly one FlexRay packet: link type 210, named after
// the object's channel, with resolution 1000000000.
class FlexRayPacket : public ::testing::TestWithParam<PacketCase> {};

// Packet layout: measurement header (0x01, or 0x81 with channel B), error flags, a 16-bit
// indicator and frame ID word, then 24 bits of 7-bit payload words, 11-bit header CRC and 6-bit
// cycle, followed by the payload.
TEST_P(FlexRayPacket, HoldsTheObjectsFrame) {
    const auto packets = convert({GetParam().make()});
    ASSERT_EQ(packets.size(), 1u);
    const auto& p = packets[0];
    EXPECT_EQ(toHex(p.data), GetParam().packet);
    EXPECT_EQ(p.original_length, p.data.size());
    EXPECT_EQ(p.link_type, 210);
    EXPECT_EQ(p.name, GetParam().interface);
    EXPECT_EQ(p.flags, 0u);  // FlexRay packets state no direction
    EXPECT_EQ(p.resolution, 1000000000u);
}

// Hex strings of 64 and 254 zero bytes, two characters per byte.
const std::string zeros64 = std::string(128, '0');
const std::string zeros254 = std::string(508, '0');

INSTANTIATE_TEST_SUITE_P(
    Classes, FlexRayPacket,
    ::testing::Values(
        PacketCase{"Data",
                   [] {
                       // The reserved field set to 0xFFFF does not appear in the packet. 12 bytes
                       // are 6 words: 6 << 17 | 0x123 << 6 = 0x0C48C0.
                       return object<FlexRayData>(1, [](FlexRayData& d) {
                           d.frameId = 5;
                           d.headerCrc = 0x123;
                           d.reserved5 = 0xFFFF;
                           const auto bytes = counting(12);
                           std::copy(bytes.begin(), bytes.end(), d.data.begin());
                       });
                   },
                   "010020050c48c0" + countingHex(12), "1", 0},
        // Five words stated, eleven bytes carried: the frame as it was seen.
        PacketCase{"Sync",
                   [] {
                       // The check is 5 << 17 | 0x7FF << 6 | 63 = 0x0BFFFF. Channel 0x1A gives the
                       // name "1A".
                       return object<FlexRaySync>(0x1A, [](FlexRaySync& s) {
                           s.frameId = 1;
                           s.headerCrc = 0x7FF;
                           s.cycle = 63;
                           const auto bytes = counting(11);
                           std::copy(bytes.begin(), bytes.end(), s.data.begin());
                       });
                   },
                   "010030010bffff" + countingHex(11), "1A", 0},
        PacketCase{"V6StartCycle",
                   [] {
                       // Two data bytes make one word, 1 << 17 = 0x020000. Frame ID, CRC and cycle
                       // are all zero, and the all-ones reserved fields are not written.
                       return object<FlexRayV6StartCycleEvent>(1, [](FlexRayV6StartCycleEvent& e) {
                           e.reserved3 = e.reserved4 = e.reserved5 = e.reserved6 = 0xFFFFFFFF;
                           e.reserved7 = 0xFFFF;
                           e.data = {0xAB, 0xCD};
                       });
                   },
                   "01002000020000abcd", "1", 0},
        PacketCase{"V6Message",
                   [] {
                       // 64 bytes are 32 words: 32 << 17 | 0x2AA << 6 | 7 = 0x40AA87. The
                       // indicator word is 0x2000 | 0x123.
                       return object<FlexRayV6Message>(1, [](FlexRayV6Message& m) {
                           m.frameId = 0x123;
                           m.headerCrc = 0x2AA;
                           m.cycle = 7;
                           const auto bytes = counting(64);
                           std::copy(bytes.begin(), bytes.end(), m.data.begin());
                       });
                   },
                   "0100212340aa87" + countingHex(64), "1", 0},
        // Cycle 70 keeps its low six bits.
        PacketCase{"V6NullFrame",
                   [] {
                       // The null frame flag clears 0x2000 from the indicator word, leaving
                       // 0x0007, yet the 64-byte payload area still goes out as zeros. The cycle
                       // 70 & 63 = 6 gives the 86 at the end.
                       return object<FlexRayV6Message>(1, [](FlexRayV6Message& m) {
                           m.frameFlags = FlexRayV6NullFrame;
                           m.frameId = 7;
                           m.headerCrc = 0x2AA;
                           m.cycle = 70;
                       });
                   },
                   "0100000740aa86" + zeros64, "1", 0},
        // Every flag: reserved, preamble, sync, startup, but a null frame;
        // frame ID 0x800 keeps its low eleven bits.
        PacketCase{"V6AllFlags",
                   [] {
                       // Flags 0x1F give the indicator bits 0xD800, and 0x800 & 0x7FF = 0 adds no
                       // frame ID bits.
                       return object<FlexRayV6Message>(1, [](FlexRayV6Message& m) {
                           m.frameFlags = 0x1F;
                           m.frameId = 0x800;
                       });
                   },
                   "0100d800400000" + zeros64, "1", 0},
        PacketCase{"ErrorOnChannelB",
                   [] {
                       // Channel B sets 0x80 in the measurement header. An error object yields
                       // 0x02 error flags, no payload and only the cycle; the all-ones reserved
                       // field is not written.
                       return object<FlexRayVFrError>(2, [](FlexRayVFrError& e) {
                           e.channelMask = FlexRayChannelB;
                           e.cycle = 9;
                           e.reserved3 = 0xFFFFFFFF;
                       });
                   },
                   "81022000000009", "2", 0},
        PacketCase{"ErrorOnChannelA",
                   [] {
                       return object<FlexRayVFrError>(2, [](FlexRayVFrError& e) {
                           e.channelMask = FlexRayChannelA;
                           e.cycle = 9;
                       });
                   },
                   "01022000000009", "2", 0},
        PacketCase{"StartCycleOnBothChannels",
                   [] {
                       // Both channels mark the header as channel B. This class states no header
                       // CRC: 6 << 17 | 5 = 0x0C0005.
                       return object<FlexRayVFrStartCycle>(1, [](FlexRayVFrStartCycle& s) {
                           s.channelMask = FlexRayChannelAB;
                           s.cycle = 5;
                           const auto bytes = counting(12);
                           std::copy(bytes.begin(), bytes.end(), s.data.begin());
                       });
                   },
                   "810020000c0005" + countingHex(12), "1", 0},
        // Channel B's CRC for both channels; a frame error is a frame CRC
        // error; the null frame bit clears the data frame indicator.
        PacketCase{"ReceiveMsgErrorOnBothChannels",
                   [] {
                       // CRC 0x2AA from channel B gives 0xAA80. The 254 bytes give 127 words
                       // (0xFE0000), plus cycle 1, for 0xFEAA81. The error flags are 0x10, and ID
                       // 0x10 carries no 0x2000.
                       return object<FlexRayVFrReceiveMsg>(1, [](FlexRayVFrReceiveMsg& m) {
                           m.channelMask = FlexRayChannelAB;
                           m.headerCrcA = 0x111;
                           m.headerCrcB = 0x2AA;
                           m.frameId = 0x10;
                           m.cycle = 1;
                           m.frameFlags = FlexRayVFrFrameError | FlexRayVFrNullFrame;
                           m.dataLength = 3;  // the whole payload area goes out
                           const auto bytes = counting(254);
                           std::copy(bytes.begin(), bytes.end(), m.data.begin());
                       });
                   },
                   "81100010feaa81" + countingHex(254), "1", 0},
        PacketCase{"ReceiveMsgOnChannelA",
                   [] {
                       // Channel A takes headerCrcA: 0x111 << 6 | 2 = 0x4442. The full 254-byte
                       // zero payload area goes out even though no data was set.
                       return object<FlexRayVFrReceiveMsg>(1, [](FlexRayVFrReceiveMsg& m) {
                           m.channelMask = FlexRayChannelA;
                           m.headerCrcA = 0x111;
                           m.headerCrcB = 0x2AA;
                           m.frameId = 0x10;
                           m.cycle = 2;
                       });
                   },
                   "01002010fe4442" + zeros254, "1", 0},
        // No channel: no CRC. Bit 0x02 of the flags sets nothing.
        PacketCase{"ReceiveMsgAllIndicators",
                   [] {
                       // Flags 0x3E together with frame ID 0x7FF fill the indicator word to
                       // 0xFFFF.
                       return object<FlexRayVFrReceiveMsg>(1, [](FlexRayVFrReceiveMsg& m) {
                           m.headerCrcA = 0x111;
                           m.headerCrcB = 0x2AA;
                           m.frameId = 0x7FF;
                           m.frameFlags = 0x3E;
                       });
                   },
                   "0100fffffe0000" + zeros254, "1", 0},
        // An odd byte is carried; the length field counts whole words. The
        // cycle is 16 bits wide in this class and keeps its low six.
        PacketCase{"ReceiveMsgExOddLength",
                   [] {
                       // Five bytes make two whole words: 2 << 17 | 0x3FF << 6 | (0x0107 & 63) =
                       // 0x04FFC7.
                       return object<FlexRayVFrReceiveMsgEx>(1, [](FlexRayVFrReceiveMsgEx& m) {
                           m.channelMask = FlexRayChannelA;
                           m.headerCrcA = 0x3FF;
                           m.frameId = 3;
                           m.cycle = 0x0107;
                           m.data = counting(5);
                       });
                   },
                   "0100200304ffc7" + countingHex(5), "1", 0},
        PacketCase{"ReceiveMsgExEmpty", [] { return object<FlexRayVFrReceiveMsgEx>(1); }, "01002000000000", "1", 0},
        // A stated length far beyond the data: only the bytes there go out.
        PacketCase{"ReceiveMsgExLengthBeyondData",
                   [] {
                       return object<FlexRayVFrReceiveMsgEx>(1, [](FlexRayVFrReceiveMsgEx& m) {
                           m.dataLength = 0xFFFF;
                           m.data = counting(4);
                       });
                   },
                   "01002000040000" + countingHex(4), "1", 0},
        // More than a frame can carry: cut to 254 bytes, and the length
        // field says so.
        PacketCase{"ReceiveMsgExBeyondAFrame",
                   [] {
                       // 254 bytes are 127 words (0xFE0000), and CRC 0x155 << 6 = 0x5540. The
                       // other 46 bytes are dropped.
                       return object<FlexRayVFrReceiveMsgEx>(1, [](FlexRayVFrReceiveMsgEx& m) {
                           m.channelMask = FlexRayChannelB;
                           m.headerCrcB = 0x155;
                           m.data = counting(300);
                           m.dataLength = 300;
                       });
                   },
                   "81002000fe5540" + countingHex(254), "1", 0},
        PacketCase{"StatusFirstWord",
                   [] {
                       // Status type 5 writes the low byte of the first status word (0x34) after a
                       // 0x02 header byte; channel B makes that header 0x82.
                       return object<FlexRayVFrStatus>(0x1A, [](FlexRayVFrStatus& s) {
                           s.statusType = 5;
                           s.statusData = {0x1234, 0xABCD};
                       });
                   },
                   "0234", "1A", 0},
        PacketCase{"StatusFirstWordOnChannelB",
                   [] {
                       return object<FlexRayVFrStatus>(0x1A, [](FlexRayVFrStatus& s) {
                           s.channelMask = FlexRayChannelB;
                           s.statusType = 5;
                           s.statusData = {0x1234, 0xABCD};
                       });
                   },
                   "8234", "1A", 0},
        PacketCase{"StatusSecondWord",
                   [] {
                       // Type 3 takes the low byte of the second word, 0xCD. Type 4 below writes
                       // 0x00.
                       return object<FlexRayVFrStatus>(0x1A, [](FlexRayVFrStatus& s) {
                           s.statusType = 3;
                           s.statusData = {0x1234, 0xABCD};
                       });
                   },
                   "02cd", "1A", 0},
        PacketCase{"StatusOtherKind",
                   [] {
                       return object<FlexRayVFrStatus>(0x1A, [](FlexRayVFrStatus& s) {
                           s.statusType = 4;
                           s.statusData = {0x1234, 0xABCD};
                       });
                   },
                   "0200", "1A", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
