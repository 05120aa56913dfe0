// CAN and CAN FD objects through the dispatch and their encoders into a
// pcapng file, read back packet by packet.
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "can_encoders.h"
#include "converted_packets.h"
#include "dispatch.h"
#include "encoder.h"
#include "pcapng_test_util.h"
#include "test_support.h"

using namespace blf;
using namespace converter_test;
using pcapng_exporter::PcapngExporter;
using pcapng_test::Packet;
using test_support::TempDir;
using test_support::toHex;

namespace {

// Always fills eight data bytes, whatever `dlc` is, so the cases below show that the length byte
// alone decides how many of them reach the packet, padded with zeros past the eighth.
std::shared_ptr<CanMessage> canMessage(uint8_t flags, uint32_t id, uint8_t dlc) {
    return object<CanMessage>(1, [=](CanMessage& m) {
        m.flags = flags;
        m.id = id;
        m.dlc = dlc;
        m.data = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    });
}

// Parameterised by PacketCase, whose fields are read below as make(), packet (expected hex),
// interface, flags and name.
class Frame : public ::testing::TestWithParam<PacketCase> {};

// Each case's single object is converted alone and must give exactly one packet: the hex of its
// bytes, a length cut at 72 (the 8-byte SocketCAN header plus at most 64 data bytes), an original
// length equal to the captured one (nothing is truncated), the pcapng direction flag (0 unknown, 1
// inbound, 2 outbound), its interface name, link type 227 (SocketCAN) and nanosecond resolution.
TEST_P(Frame, BecomesItsSocketCanPacket) {
    const std::vector<Packet> packets = convert({GetParam().make()});
    ASSERT_EQ(packets.size(), 1u);
    const Packet& p = packets[0];
    EXPECT_EQ(toHex(p.data), GetParam().packet);
    EXPECT_LE(p.data.size(), 72u);
    EXPECT_EQ(p.original_length, p.data.size());
    EXPECT_EQ(p.flags, GetParam().flags);
    EXPECT_EQ(p.name, GetParam().interface);
    EXPECT_EQ(p.link_type, 227);
    EXPECT_EQ(p.resolution, 1000000000u);
}

// The hex of the eight bytes canMessage stores, appended to the expected 8-byte header in the
// cases below.
const std::string data8 = "1122334455667788";

// Each expected packet begins with the 8-byte SocketCAN header: the 32-bit id with its extended
// (0x80000000), remote (0x40000000) and error (0x20000000) bits, then a length byte, a CAN FD
// flags byte and two zero bytes; the data follows. Going by these expectations, message flag 0x01
// marks a transmitted frame (direction 2) and 0x80 a remote one, while bit 30 of the stored id is
// dropped, not passed on as the remote bit.
INSTANTIATE_TEST_SUITE_P(
    Classes, Frame,
    ::testing::Values(
        PacketCase{"Received", [] { return canMessage(0, 0x123, 8); }, "0000012308000000" + data8, "1", 1},
        PacketCase{"TransmittedRemote", [] { return canMessage(0x81, 0x123, 8); }, "4000012308000000" + data8, "1", 2},
        PacketCase{"Extended", [] { return canMessage(0, 0x80000123, 8); }, "8000012308000000" + data8, "1", 1},
        PacketCase{"ExtendedRemote", [] { return canMessage(0x80, 0x80000123, 8); }, "c000012308000000" + data8, "1",
                   1},
        PacketCase{"StoredRemoteBitCleared", [] { return canMessage(0, 0x40000123, 8); }, "0000012308000000" + data8,
                   "1", 1},
        PacketCase{"NoData", [] { return canMessage(0, 0x123, 0); }, "0000012300000000", "1", 1},
        PacketCase{"LengthBeyondData", [] { return canMessage(0, 0x123, 15); },
                   "000001230f000000" + data8 + "00000000000000", "1", 1},
        // A length byte beyond what a SocketCAN frame holds is cut to 64.
        PacketCase{"LengthBeyondFrame", [] { return canMessage(0, 0x123, 200); },
                   "0000012340000000" + data8 + std::string(112, '0'), "1", 1},
        PacketCase{"Message2ShorterLength",
                   [] {
                       // dlc 4 of eight stored bytes: the packet carries a length of 4 and only
                       // the first four bytes.
                       return object<CanMessage2>(1, [](CanMessage2& m) {
                           m.dlc = 4;
                           m.data = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
                       });
                   },
                   "0000000004000000" "11223344", "1", 1},
        PacketCase{"Message2DataBeyondFrame",
                   [] {
                       // Length 100 and 100 bytes of data: both are cut to 64 (length byte 0x40),
                       // and the Tx flag gives direction 2.
                       return object<CanMessage2>(1, [](CanMessage2& m) {
                           m.flags = CanFlagTx;
                           m.dlc = 100;
                           m.data = counting(100);
                       });
                   },
                   "0000000040000000" + countingHex(64), "1", 2},
        PacketCase{"FdAllFlags",
                   [] {
                       // fdFlags 0x07 is copied unchanged into the header's CAN FD flags byte.
                       return object<CanFdMessage>(1, [](CanFdMessage& m) {
                           m.id = 0x123;
                           m.fdFlags = 0x07;
                           m.dataLength = 64;
                           const auto bytes = counting(64);
                           std::copy(bytes.begin(), bytes.end(), m.data.begin());
                       });
                   },
                   "0000012340070000" + countingHex(64), "1", 1},
        PacketCase{"FdOnlyEdl",
                   [] {
                       // A one-byte FD frame with only EDL set: the flags byte becomes 0x04 and
                       // the packet is the header plus the single byte 0xAB.
                       return object<CanFdMessage>(1, [](CanFdMessage& m) {
                           m.flags = CanFlagTx;
                           m.fdFlags = CanFdFlagEdl;
                           m.dataLength = 1;
                           m.data[0] = 0xAB;
                       });
                   },
                   "0000000001040000ab", "1", 2},
        PacketCase{"FdLengthBeyondFrame",
                   [] {
                       // A length of 255 with 64 bytes in the frame's data array: the length byte
                       // is 0x40 and the data stops at 64.
                       return object<CanFdMessage>(1, [](CanFdMessage& m) {
                           m.fdFlags = CanFdFlagEdl;
                           m.dataLength = 255;
                           const auto bytes = counting(64);
                           std::copy(bytes.begin(), bytes.end(), m.data.begin());
                       });
                   },
                   "0000000040040000" + countingHex(64), "1", 1},
        PacketCase{"Fd64",
                   [] {
                       // A 64-byte-layout FD frame keeps its extended id bit; its flags 0x3000
                       // become 0x05 in the flags byte, and it has direction 0 (unknown).
                       return object<CanFdMessage64>(1, [](CanFdMessage64& m) {
                           m.id = 0x80000123;
                           m.flags = 0x3000;
                           m.data = counting(12);
                           m.dataLength = 12;
                       });
                   },
                   "800001230c050000" + countingHex(12), "1", 0},
        PacketCase{"Fd64Remote",
                   [] {
                       // No data: remote and ESI become the id's remote bit and 0x02 in the flags
                       // byte, with a length of zero.
                       return object<CanFdMessage64>(1, [](CanFdMessage64& m) {
                           m.id = 0x123;
                           m.flags = CanFd64FlagRemote | CanFd64FlagEsi;
                       });
                   },
                   "4000012300020000", "1", 0},
        PacketCase{"Fd64DataBeyondFrame",
                   [] {
                       // 200 bytes of data and a length of 200 are both cut to 64.
                       return object<CanFdMessage64>(1, [](CanFdMessage64& m) {
                           m.flags = CanFd64FlagEdl;
                           m.data = counting(200);
                           m.dataLength = 200;
                       });
                   },
                   "0000000040040000" + countingHex(64), "1", 0},
        PacketCase{"ErrorFrame",
                   [] {
                       // Whatever the length and extension fields hold, an error frame becomes the
                       // error id bit, a length of 8 and eight zero data bytes.
                       return object<CanErrorFrame>(1, [](CanErrorFrame& e) {
                           e.length = 4;
                           e.extension = 0xFFFFFFFF;
                       });
                   },
                   "2000000008000000" + std::string(16, '0'), "1", 0},
        PacketCase{"ErrorFrameExt",
                   [] { return object<CanErrorFrameExt>(1, [](CanErrorFrameExt& e) { e.data = counting(20); }); },
                   "2000000008000000" + std::string(16, '0'), "1", 0},
        PacketCase{"FdErrorFrame",
                   [] {
                       // Even with 64 bytes of data, an FD error frame gives the same fixed 8-byte
                       // error packet as the classic error frames.
                       return object<CanFdErrorFrame64>(1, [](CanFdErrorFrame64& e) {
                           e.data = counting(64);
                           e.dataLength = 64;
                       });
                   },
                   "2000000008000000" + std::string(16, '0'), "1", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The packet time is the start time plus the object's timestamp scaled by its unit: 123
// ten-microsecond ticks add 1,230,000 ns to 250,000,000 (251,230,000), while 123 ns add just 123
// (250,000,123).
TEST(CanEncoders, StampPacketsWithStartPlusObjectTime) {
    const uint64_t start = 1577836800250000000ull;
    const std::vector<Packet> packets = convert(
        {object<CanMessage>(1, [](CanMessage& m) { m.timestampFlags = ObjectHeader::TimestampTenMicroseconds, m.timestamp = 123; }),
         object<CanMessage>(1, [](CanMessage& m) { m.timestampFlags = ObjectHeader::TimestampNanoseconds, m.timestamp = 123; })},
        start);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].seconds, 1577836800);
    EXPECT_EQ(packets[0].nanoseconds, 251230000);
    EXPECT_EQ(packets[1].seconds, 1577836800);
    EXPECT_EQ(packets[1].nanoseconds, 250000123);
    // Both units share one interface: its record does not depend on the unit.
    EXPECT_EQ(packets[0].name, packets[1].name);
}

// Channel 26 is named "1A" in hexadecimal, and the description carries the same text; channel 0
// gives "0".
TEST(CanEncoders, NameInterfacesByTheHexadecimalKey) {
    const std::vector<Packet> packets = convert({object<CanMessage>(26), object<CanFdMessage64>(0)});
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].name, "1A");
    EXPECT_EQ(packets[0].description, "1A");
    EXPECT_EQ(packets[1].name, "0");
}

// Units 0 and 3 are neither ten microseconds nor nanoseconds, so each object prints one error line
// and adds no block; the valid message that follows still converts.
TEST(CanEncoders, SkipObjectsOfAnUnknownTimeUnitWithAMessage) {
    TempDir dir;
    const std::string path = dir.file("out.pcapng");
    PcapngExporter exporter(path, "");
    testing::internal::CaptureStderr();
    for (uint32_t unit : {0u, 3u}) {
        const auto bad = object<CanMessage>(9, [unit](CanMessage& m) { m.timestampFlags = unit; });
        strandel::convert_object(exporter, bad.get(), 0);
    }
    strandel::convert_object(exporter, object<CanMessage>(1).get(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(exporter.close(), 0);

    // The blocks left are the section header (0x0A0D0D0A), a single interface description (1) and
    // a single enhanced packet (6).
    const std::string line = "ERROR: The timestamp format is unknown (not 10us nor ns)!\n";
    EXPECT_EQ(err, line + line);
    // One interface (channel 1) and one packet: nothing of the skipped objects.
    EXPECT_EQ(blockTypes(test_support::readFile(path)), (std::vector<uint32_t>{0x0A0D0D0A, 1, 6}));
    const std::vector<Packet> packets = pcapng_test::readPackets(path);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].name, "1");
}

// Three kinds of object on channel 3 add a single interface description and then three packets, so
// error frames reuse the interface a message on that channel uses.
TEST(CanEncoders, ErrorFramesShareTheInterfaceOfTheirChannel) {
    TempDir dir;
    const std::string path = dir.file("out.pcapng");
    PcapngExporter exporter(path, "");
    strandel::convert_object(exporter, object<CanFdErrorFrame64>(3).get(), 0);
    strandel::convert_object(exporter, object<CanErrorFrame>(3).get(), 0);
    strandel::convert_object(exporter, object<CanMessage>(3).get(), 0);
    ASSERT_EQ(exporter.close(), 0);
    EXPECT_EQ(blockTypes(test_support::readFile(path)), (std::vector<uint32_t>{0x0A0D0D0A, 1, 6, 6, 6}));
}

// write_packet returns 0 on success; the second call, with timestamp unit 0, returns -1, its error
// line is captured and thrown away, and it adds no packet.
TEST(CanEncoders, HardwareQualifiedKeyNamesTheInterface) {
    TempDir dir;
    const std::string path = dir.file("out.pcapng");
    PcapngExporter exporter(path, "");
    CanMessage m;
    m.channel = 65535;
    const uint8_t packet[8] = {};
    EXPECT_EQ(strandel::write_packet(exporter, strandel::link_type_socketcan, &m, 8, packet, 0, 2, 65535), 0);
    m.timestampFlags = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(strandel::write_packet(exporter, strandel::link_type_socketcan, &m, 8, packet, 0, 2, 65535), -1);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(exporter.close(), 0);
    const std::vector<Packet> packets = pcapng_test::readPackets(path);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].name, "869F795F");  // 6,553,565,535 modulo 2^32
    // The direction 2 given to write_packet shows up as the packet's flags.
    EXPECT_EQ(packets[0].flags, 2u);
}

}  // namespace
