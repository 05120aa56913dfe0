// Files written by the library, opened by tshark: packet count, interface
// names and nanosecond timestamps as a standard reader sees them; and the
// hand-made captures of other writers, as tshark reads them.
#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

#include "foreign_captures.h"
#include "pcapng_test_util.h"
#include "test_support.h"

using pcapng_test::CaptureBuilder;
using pcapng_test::ExpectedPacket;
using pcapng_test::ForeignCapture;
using pcapng_test::Packet;
using test_support::haveProgram;
using test_support::runCommand;
using test_support::splitFields;
using test_support::splitLines;
using test_support::TempDir;

namespace {

Packet packet(uint16_t link_type, const std::string& name, uint64_t resolution, int64_t seconds, int64_t nanoseconds,
              std::vector<uint8_t> data) {
    Packet p;
    p.link_type = link_type;
    p.name = p.description = name;
    p.resolution = resolution;
    p.seconds = seconds;
    p.nanoseconds = nanoseconds;
    p.data = std::move(data);
    return p;
}

// Has tshark list the given fields of every packet in `path`, with `dir` as
// its home so that no user's preferences apply.
void runTshark(const std::string& path, const TempDir& dir, const std::vector<std::string>& fields,
               test_support::CommandResult* result) {
    // CI installs tshark: its absence is a failure, not a reason to skip.
    ASSERT_TRUE(haveProgram("tshark")) << "tshark is required for this test";
    std::vector<std::string> argv = {"tshark", "-r", path, "-T", "fields"};
    for (const std::string& field : fields) {
        argv.push_back("-e");
        argv.push_back(field);
    }
    *result = runCommand(argv, {"HOME=" + dir.path()});
}

// Writes `packets` to a file called `name` in a fresh directory and has
// tshark list the interface name and time of every packet in it: `lines`
// gets tshark's lines, `err` what it said on standard error.
void tsharkLines(const std::vector<Packet>& packets, const std::string& name, std::vector<std::string>* lines,
                 std::string* err) {
    TempDir dir;
    const std::string path = dir.file(name);
    ASSERT_EQ(pcapng_test::writeFile(path, packets), 0);

    test_support::CommandResult result;
    ASSERT_NO_FATAL_FAILURE(runTshark(path, dir, {"frame.interface_name", "frame.time_epoch"}, &result));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    *lines = splitLines(result.out);
    *err = result.err;
}

class TsharkTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TsharkTest, ReadsCountNamesAndNanoseconds) {
    const std::vector<uint8_t> can_frame = {0, 0, 0x01, 0x23, 8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> lin_frame = {0, 0, 0, 0, 0x80, 0x12, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<uint8_t> ethernet(60, 0);
    ethernet[12] = 0x88;
    ethernet[13] = 0xB5;
    const std::vector<Packet> packets = {
        packet(227, "CAN 1", 1000000000, 1700000000, 123456789, can_frame),
        packet(227, "CAN 2", 1000000000, 1700000000, 123456790, can_frame),
        packet(212, "LIN 1", 100000, 1700000001, 500000000, lin_frame),
        packet(1, "ETH 1", 1000000000, 1700000002, 1, ethernet),
        packet(227, "CAN 1", 1000000000, 1700000003, 999999999, can_frame),
    };
    const std::vector<std::string> expected = {
        "CAN 1\t1700000000.123456789", "CAN 2\t1700000000.123456790", "LIN 1\t1700000001.500000000",
        "ETH 1\t1700000002.000000001", "CAN 1\t1700000003.999999999",
    };

    std::vector<std::string> lines;
    std::string err;
    ASSERT_NO_FATAL_FAILURE(tsharkLines(packets, GetParam(), &lines, &err));
    EXPECT_EQ(lines, expected) << err;
}

// Several MiB of output, compressed on several threads in pieces: still one
// capture to tshark, with every packet in its place.
TEST_P(TsharkTest, ReadsALargeFileInOrder) {
    constexpr uint32_t kPackets = 150000;  // about 7 MiB of blocks
    std::vector<Packet> packets;
    std::vector<std::string> expected;
    packets.reserve(kPackets);
    expected.reserve(kPackets);
    for (uint32_t i = 0; i < kPackets; ++i) {
        const uint8_t b0 = static_cast<uint8_t>(i), b1 = static_cast<uint8_t>(i >> 8), b2 = static_cast<uint8_t>(i >> 16);
        const std::vector<uint8_t> frame = {0, 0, static_cast<uint8_t>(b1 & 7), b0, 8, 0, 0, 0, b2, b1, b0, 1, 2, 3, 4, 5};
        const int64_t seconds = 1700000000 + i / 1000;
        const int64_t nanoseconds = (i % 1000) * 1000000 + i % 997;
        packets.push_back(packet(227, i % 3 ? "CAN 1" : "CAN 2", 1000000000, seconds, nanoseconds, frame));
        char line[64];
        std::snprintf(line, sizeof line, "%s\t%lld.%09lld", i % 3 ? "CAN 1" : "CAN 2", static_cast<long long>(seconds),
                      static_cast<long long>(nanoseconds));
        expected.push_back(line);
    }

    std::vector<std::string> lines;
    std::string err;
    ASSERT_NO_FATAL_FAILURE(tsharkLines(packets, GetParam(), &lines, &err));
    ASSERT_EQ(lines.size(), expected.size()) << err;
    for (size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], expected[i]) << "packet " << i;
}

INSTANTIATE_TEST_SUITE_P(Streams, TsharkTest, ::testing::Values("t.pcapng", "t.pcapng.gz", "t.pcapng.zst"));

// What the reader's tests expect of the captures of other writers is what
// tshark reads from the same bytes; at a damaged block tshark stops with an
// error after the packets before it.
class ForeignCaptureTsharkTest : public ::testing::TestWithParam<std::tuple<ForeignCapture, bool>> {};

TEST_P(ForeignCaptureTsharkTest, ReadsTheExpectedPackets) {
    const ForeignCapture& capture = std::get<0>(GetParam());
    CaptureBuilder builder(std::get<1>(GetParam()));
    capture.build(builder);
    TempDir dir;
    const std::string path = dir.file("foreign.pcapng");
    test_support::writeFile(path, builder.bytes);
    test_support::CommandResult result;
    ASSERT_NO_FATAL_FAILURE(runTshark(path, dir, {"data.data", "frame.len", "frame.time_epoch"}, &result));

    std::vector<std::string> expected;
    for (const ExpectedPacket& packet : capture.packets) {
        expected.push_back(packet.data + "\t" + std::to_string(packet.original_length) + "\t" + packet.time);
    }
    EXPECT_EQ(splitLines(result.out), expected) << result.err;
    if (capture.ends_damaged) {
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.err.find("damaged or corrupt"), std::string::npos) << result.err;
    } else {
        EXPECT_EQ(result.exitCode, 0) << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(OtherWriters, ForeignCaptureTsharkTest,
                         ::testing::Combine(::testing::ValuesIn(pcapng_test::foreignCaptures()), ::testing::Bool()),
                         [](const auto& info) {
                             return pcapng_test::foreignCaptureName(std::get<0>(info.param), std::get<1>(info.param));
                         });

}  // namespace
