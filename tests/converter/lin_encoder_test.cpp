// LIN messages and errors through the dispatch and their encoders into a
// pcapng file, read back packet by packet; the frame builder on lengths
// beyond what a LIN frame holds.
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "converted_packets.h"
#include "dispatch.h"
#include "lin_encoders.h"
#include "pcapng_test_util.h"
#include "test_support.h"

using namespace blf;
using namespace converter_test;
using pcapng_exporter::PcapngExporter;
using pcapng_test::Packet;
using test_support::TempDir;
using test_support::toHex;

namespace {

// Two distinct 8-byte patterns, so a packet built from the wrong source would show in the hex
// comparison.
const std::array<uint8_t, 8> data8 = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
const std::array<uint8_t, 8> other8 = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};

class LinObject : public ::testing::TestWithParam<PacketCase> {};

TEST_P(LinObject, BecomesItsLinPacket) {
    // Each case converts exactly one object; link type 212 is pcap's LIN type, and name and
    // description both equal the channel in hexadecimal.
    const std::vector<Packet> packets = convert({GetParam().make()});
    ASSERT_EQ(packets.size(), 1u);
    const Packet& p = packets[0];
    EXPECT_EQ(toHex(p.data), GetParam().packet);
    EXPECT_EQ(p.original_length, p.data.size());
    EXPECT_EQ(p.link_type, 212);
    EXPECT_EQ(p.resolution, 1000000000u);
    EXPECT_EQ(p.name, GetParam().interface);
    EXPECT_EQ(p.description, GetParam().interface);
    EXPECT_EQ(p.flags, GetParam().flags);
    EXPECT_EQ(p.nanoseconds, 1000);
}

// An error packet is 8 bytes with no data, and its last byte holds the error bit: 01 slave
// timeout, 02 framing, 08 checksum.
const std::string slaveTimeout = "0100000000000001";
const std::string framing = "0100000000000002";
const std::string checksum = "0100000000000008";

INSTANTIATE_TEST_SUITE_P(
    Classes, LinObject,
    ::testing::Values(
        PacketCase{"Message",
                   [] {
                       // In the 16-byte packet, byte 4 is the length shifted left 4 bits (0x80 for
                       // 8 bytes), byte 5 the id 0x3C and byte 6 the checksum's low byte 0xA5,
                       // followed by the 8 data bytes.
                       return object<LinMessage>(3, [](LinMessage& m) {
                           m.id = 0x3C;
                           m.checksum = 0x01A5;
                           m.data = data8;
                       });
                   },
                   "01000000803ca500" "1122334455667788", "3"},
        // Only the low byte of the checksum has a place in the packet.
        PacketCase{"MessageWithExtension",
                   [] {
                       // Channel 26 is named 1A; the extension value appears nowhere in the
                       // packet.
                       return object<LinMessage>(26, [](LinMessage& m) {
                           m.id = 0x12;
                           m.checksum = 0x1234;
                           m.data = other8;
                           m.hasExtension = true;
                           m.extension = 0xFFFFFFFF;
                       });
                   },
                   "0100000080123400" "a0a1a2a3a4a5a6a7", "1A"},
        PacketCase{"Message2",
                   [] {
                       // Checksum 0xBEEF keeps only its low byte, so byte 6 is ef.
                       return object<LinMessage2>(2, [](LinMessage2& m) {
                           m.id = 0x21;
                           m.checksum = 0xBEEF;
                           m.data = data8;
                       });
                   },
                   "010000008021ef00" "1122334455667788", "2"},
        // An object read without its trailing fields converts the same; what
        // those members hold in memory is never looked at.
        PacketCase{"Message2WithoutExtensions",
                   [] {
                       return object<LinMessage2>(2, [](LinMessage2& m) {
                           m.extensionLevel = 1;
                           m.extension1 = 0xFFFFFFFF;
                           m.extension2 = ~0ull;
                           m.id = 0x21;
                           m.checksum = 0xBEEF;
                           m.data = data8;
                       });
                   },
                   "010000008021ef00" "1122334455667788", "2"},
        // The identifier, checksum and data of a checksum error stay out.
        PacketCase{"CrcError",
                   [] {
                       return object<LinCrcError>(4, [](LinCrcError& e) {
                           e.id = 0x3C;
                           e.checksum = 0x01A5;
                           e.data = data8;
                       });
                   },
                   checksum, "4"},
        PacketCase{"CrcError2",
                   [] {
                       return object<LinCrcError2>(5, [](LinCrcError2& e) {
                           e.id = 0x3C;
                           e.checksum = 0x01A5;
                           e.data = data8;
                       });
                   },
                   checksum, "5"},
        PacketCase{"SlaveTimeout", [] { return object<LinSlaveTimeout>(6); }, slaveTimeout, "6"},
        PacketCase{"ReceiveError", [] { return object<LinReceiveError>(7); }, framing, "7"},
        PacketCase{"ReceiveError2",
                   [] { return object<LinReceiveError2>(8, [](LinReceiveError2& e) { e.data = data8; }); }, framing,
                   "8"},
        PacketCase{"SendError", [] { return object<LinSendError>(9); }, framing, "9"},
        PacketCase{"SendError2", [] { return object<LinSendError2>(10, [](LinSendError2& e) { e.id = 0x3C; }); },
                   framing, "A"},
        PacketCase{"SyncError", [] { return object<LinSyncError>(11); }, framing, "B"},
        PacketCase{"SyncError2", [] { return object<LinSyncError2>(65535); }, framing, "FFFF"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both objects use channel 26 but different units, so each unit gets its own interface block.
TEST(LinEncoders, StampPacketsInTheObjectsOwnUnit) {
    // The same channel in both units: two interfaces of the same name, one
    // counting 10 µs ticks, one nanoseconds.
    TempDir dir;
    const std::string path = dir.file("out.pcapng");
    PcapngExporter exporter(path, "");
    const uint64_t start = 1600000000000000000ull;
    const auto tenMicroseconds = object<LinMessage>(26, [](LinMessage& m) {
        m.timestampFlags = ObjectHeader::TimestampTenMicroseconds;
        // 12345 ticks of 10 µs is 123450000 ns after the start, which is the nanosecond value read
        // back below.
        m.timestamp = 12345;  // 123.45 ms
    });
    const auto nanoseconds = object<LinSlaveTimeout>(26, [](LinSlaveTimeout& m) {
        m.timestampFlags = ObjectHeader::TimestampNanoseconds;
        m.timestamp = 123450001;
    });
    strandel::convert_object(exporter, tenMicroseconds.get(), start);
    strandel::convert_object(exporter, nanoseconds.get(), start);
    // The third object reuses the first interface: the block list has only two interface blocks
    // (type 1) for three packets (type 6).
    strandel::convert_object(exporter, tenMicroseconds.get(), start);
    ASSERT_EQ(exporter.close(), 0);

    EXPECT_EQ(blockTypes(test_support::readFile(path)), (std::vector<uint32_t>{0x0A0D0D0A, 1, 6, 1, 6, 6}));
    const std::vector<Packet> packets = pcapng_test::readPackets(path);
    ASSERT_EQ(packets.size(), 3u);
    // A resolution of 100000 units per second is the 10 µs tick; 1600000000000000000 ns gives the
    // 1600000000 seconds.
    EXPECT_EQ(packets[0].resolution, 100000u);
    EXPECT_EQ(packets[0].seconds, 1600000000);
    EXPECT_EQ(packets[0].nanoseconds, 123450000);
    EXPECT_EQ(packets[1].resolution, 1000000000u);
    EXPECT_EQ(packets[1].seconds, 1600000000);
    EXPECT_EQ(packets[1].nanoseconds, 123450001);
    EXPECT_EQ(packets[2].resolution, 100000u);
    for (const Packet& p : packets) EXPECT_EQ(p.name, "1A");
}

TEST(LinEncoders, SkipObjectsOfAnUnknownTimeUnitWithAMessage) {
    TempDir dir;
    const std::string path = dir.file("out.pcapng");
    PcapngExporter exporter(path, "");
    testing::internal::CaptureStderr();
    // Units 0 and 3 are neither 10 µs nor nanoseconds, so each of the four objects prints one
    // error line and writes nothing.
    for (uint32_t unit : {0u, 3u}) {
        // The temporary object lives to the end of the full expression, so its raw pointer stays
        // valid for the call.
        strandel::convert_object(exporter, object<LinMessage>(9, [unit](LinMessage& m) { m.timestampFlags = unit; }).get(), 0);
        strandel::convert_object(exporter, object<LinSyncError2>(9, [unit](LinSyncError2& e) { e.timestampFlags = unit; }).get(),
                                 0);
    }
    // Only this object is written, so the file holds one interface and one packet block, both on
    // channel 1 with the checksum error bit.
    strandel::convert_object(exporter, object<LinCrcError>(1).get(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(exporter.close(), 0);

    const std::string line = "ERROR: The timestamp format is unknown (not 10us nor ns)!\n";
    EXPECT_EQ(err, line + line + line + line);
    EXPECT_EQ(blockTypes(test_support::readFile(path)), (std::vector<uint32_t>{0x0A0D0D0A, 1, 6}));
    const std::vector<Packet> packets = pcapng_test::readPackets(path);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].name, "1");
    EXPECT_EQ(toHex(packets[0].data), checksum);
}

// The frame builder on data lengths from none to far more than a frame
// holds: each source buffer is exactly as long as stated, so a read past it
// or a write past the 16-byte frame shows under the address sanitizer.
class LinMessageLength : public ::testing::TestWithParam<size_t> {};

TEST_P(LinMessageLength, CarriesAtMostEightBytesAndStatesThem) {
    const size_t length = GetParam();
    std::vector<uint8_t> data(length);
    // Values count up from 0xC0 and wrap past 0xFF at the 64th byte, which only matters for the
    // 255 case.
    for (size_t i = 0; i < length; ++i) data[i] = static_cast<uint8_t>(0xC0 + i);
    // With id 0x15 and checksum 0xABCD, byte 5 must be 0x15 and byte 6 0xCD, only the low byte.
    const pcapng_exporter::lin_frame frame = strandel::lin_message_frame(0x15, 0xABCD, data.data(), length);

    // For example, length 3 gives 0x30 in byte 4, while 9, 15 and 255 are all cut to 8 and give
    // 0x80.
    const size_t carried = std::min<size_t>(length, 8);
    EXPECT_EQ(frame[4], carried << 4);
    // Room the payload does not fill stays 0.
    std::vector<uint8_t> expected(16, 0);
    // Byte 0 is 1, as at the start of every LIN packet above.
    expected[0] = 1;
    expected[4] = static_cast<uint8_t>(carried << 4);
    expected[5] = 0x15;
    expected[6] = 0xCD;
    for (size_t i = 0; i < carried; ++i) expected[8 + i] = data[i];
    EXPECT_EQ(toHex(frame.data(), frame.size()), toHex(expected));
}

// No data, part of a frame, exactly a frame, one byte past it, and far past it.
INSTANTIATE_TEST_SUITE_P(Lengths, LinMessageLength, ::testing::Values(0, 3, 8, 9, 15, 255));

}  // namespace
