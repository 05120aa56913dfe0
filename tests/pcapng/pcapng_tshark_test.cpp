// Files written by the library, opened by tshark: packet count, interface
// names and nanosecond timestamps as a standard reader sees them.
#include <gtest/gtest.h>

#include "pcapng_test_util.h"
#include "test_support.h"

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

class TsharkTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TsharkTest, ReadsCountNamesAndNanoseconds) {
    // CI installs tshark: its absence is a failure, not a reason to skip.
    ASSERT_TRUE(haveProgram("tshark")) << "tshark is required for this test";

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

    TempDir dir;
    const std::string path = dir.file(GetParam());
    ASSERT_EQ(pcapng_test::writeFile(path, packets), 0);

    const test_support::CommandResult result = runCommand(
        {"tshark", "-r", path, "-T", "fields", "-e", "frame.interface_name", "-e", "frame.time_epoch"},
        {"HOME=" + dir.path()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(splitLines(result.out), expected) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Streams, TsharkTest, ::testing::Values("t.pcapng", "t.pcapng.gz", "t.pcapng.zst"));

}  // namespace
