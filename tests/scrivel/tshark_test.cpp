// Our captures read back by tshark: the fields it decodes for every link type.
#include "scrivel_library.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using test_support::TempDir;

// The rows of tshark's field output for a capture, fields joined by '|'.
std::vector<std::string> tshark_fields(const std::string& capture, const std::vector<std::string>& fields) {
    // -n turns off name resolution, so addresses and ports appear as numbers. The fields output
    // gives one row per packet, and an empty field still gets its '|'.
    std::vector<std::string> argv = {"tshark", "-n", "-r", capture, "-T", "fields", "-E", "separator=|"};
    for (const auto& f : fields) {
        argv.push_back("-e");
        argv.push_back(f);
    }
    // A failed run is reported but its rows are still returned, so the comparison that follows
    // shows what tshark printed.
    const auto result = test_support::runCommand(argv);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return test_support::splitLines(result.out);
}

class Tshark : public ::testing::Test {
protected:
    // The test fails, rather than being skipped, when tshark is missing.
    void SetUp() override { ASSERT_TRUE(test_support::haveProgram("tshark")) << "tshark is not installed"; }

    // Converts in this process through the library. Every call reuses the same two file names in
    // the fixture's directory, so a second call overwrites the first capture.
    std::string convert(const std::string& asc) {
        const std::string input = dir_.file("trace.asc");
        const std::string output = dir_.file("trace.pcapng");
        test_support::writeFile(input, asc);
        scrivel_test::library().from_asc(input.c_str(), output.c_str());
        return output;
    }

private:
    // Lives as long as the test, which keeps the path returned by convert valid until teardown.
    TempDir dir_;
};

TEST_F(Tshark, DecodesEveryLinkType) {
    std::string payload;
    // 46 bytes of 0x5A, which with the 14-byte header make the 60 bytes.
    for (int i = 0; i < 46; ++i) payload += "5a";
    // Broadcast from 02:00:00:00:00:01, an experimental ethertype, 60 bytes in all.
    const std::string ethernet = "ffffffffffff" "020000000001" "88b5" + payload;
    // The date line's start plus each frame time gives frame.time_epoch: 1.5 becomes
    // 1569839082.917 and 2.000001 becomes 1569839083.417001. Interface names come from the "CAN
    // Kanal" line and the BusMapping comment.
    const std::string capture = convert(
        "date Mon Sep 30 10:24:41.417 am 2019\n"
        "CAN Kanal 1: Engine\n"
        "//BusMapping: LIN 2 = Door\n"
        " 1.5 1 123 Rx d 2 01 02\n"
        " 1.6 1 1ACE1507x Tx d 1 FF\n"
        " 1.7 CANFD 1 Rx 1A3 1 1 9 12 00 01 02 03 04 05 06 07 08 09 0A 0B\n"
        " 1.8 L2 12 Rx 2 AA BB checksum = 85\n"
        " 1.9 FR RMSG 0 0 1 2 123 3F Tx 0 0 0 0 5A5 name 4 0 01 02 03 04\n"
        " 2.000001 ETH 3 Rx 3C:" + ethernet + "\n");

    const auto rows = tshark_fields(capture, {"frame.time_epoch", "frame.interface_name", "can.id", "can.flags.xtd",
                                              "can.len", "canfd.flags.brs", "canfd.flags.esi", "lin.frame_id",
                                              "lin.checksum", "flexray.ch", "flexray.fid", "flexray.cc",
                                              "flexray.pl", "eth.src", "eth.type", "data.data"});
    // Hex identifiers appear in decimal: 123 is 291, 1ACE1507 is 449713415, 1A3 is 419. CAN FD DLC
    // 9 gives 12 bytes, and the FlexRay cycle 3F appears as 63. Fields that a link type lacks stay
    // empty between the separators.
    const std::vector<std::string> expected = {
        "1569839082.917000000|Engine|291|0|2|||||||||||0102",
        "1569839083.017000000|Engine|449713415|1|1|||||||||||ff",
        "1569839083.117000000|Engine|419|0|12|1|1|||||||||000102030405060708090a0b",
        "1569839083.217000000|Door||||||0x12|0x55|||||||aabb",
        "1569839083.317000000|fr||||||||1|291|63|2|||01020304",
        "1569839083.417001000|3||||||||||||02:00:00:00:00:01|0x88b5|" + payload,
    };
    EXPECT_EQ(rows, expected);
}

// A trace as measurement tools write it: a German date line with
// milliseconds, classic DLCs above 8, remote and error frames, CAN FD lines
// with the flags column (classic and remote frames among them) and without
// it, then decimal numbers and relative times.
TEST_F(Tshark, DecodesTheFormsOfMeasurementTools) {
    // Absolute times add to 15:06:13.191, so 1.0 gives 1506783974.191. After "timestamps
    // relative", each time adds to the previous line's time, and the statistic line counts even
    // though it yields no packet: 4003.791 + 1 = 4004.791, then + 0.5 + 0.25 = 4005.541.
    const std::string capture = convert(
        "date Sam Sep 30 15:06:13.191 2017\n"
        "base hex  timestamps absolute\n"
        "internal events logged\n"
        "// version 13.0.0\n"
        "Begin Triggerblock Sam Sep 30 15:06:13.191 2017\n"
        "   0.000000 Start of measurement\n"
        "   1.000000 1  123             Rx   d D 55 AA 01 02 03 04 05 06  Length = 0 BitCount = 0 ID = 291\n"
        "   2.510001 2  100             Tx   r\n"
        "   2.584921 4  300             Rx   r 8  Length = 1704000 BitCount = 145 ID = 768\n"
        "   2.600000 1  ErrorFrame\n"
        "   2.700000 CANFD   2 Rx ErrorFrame\n"
        "  30.300981 CANFD   3 Tx      50005x                                   0 0 5  0"
        "   140000   73   200050     7a60 46500250 460a0250 20011736 20010205\n"
        "  30.400000 CANFD   3 Rx         1A3  Msg                              1 0 8  8 01 02 03 04 05 06 07 08"
        "   140000  130     3000     1234 46500250 460a0250 20011736 20010205\n"
        "  30.500000 CANFD   3 Rx         1A3                                   0 0 8  8 01 02 03 04 05 06 07 08"
        "   140000  130        0     1234 46500250 460a0250 20011736 20010205\n"
        "  30.600000 CANFD   3 Rx         1A3                                   0 1 9 12 00 01 02 03 04 05 06 07 08 09 0A 0B\n"
        "End TriggerBlock\n"
        "base dec  timestamps relative\n"
        "   1.000000 1  291             Rx   d 2 1 255\n"
        "   0.500000 1  Statistic: D 0 R 0 XD 0 XR 0 E 0 O 0 B 0.00%\n"
        "   0.250000 1  449713415x      Tx   r 13\n");

    const auto rows = tshark_fields(capture, {"frame.time_epoch", "frame.interface_name", "can.id", "can.flags.xtd",
                                              "can.flags.rtr", "can.flags.err", "can.len", "canfd.flags.brs",
                                              "canfd.flags.esi", "frame.packet_flags_direction", "data.data"});
    // DLC D gives 13 bytes, with the six bytes after the DLC's two-digit count padded with zeros.
    // A remote frame shows DLC zero bytes. A classic error frame has no identifier, a length of 8
    // and direction 0, and so do the CAN FD error frames on channel 2. CAN FD rows carry no rtr or
    // err field unless the frame is classic or remote.
    const std::vector<std::string> expected = {
        "1506783974.191000000|1|291|0|0|0|13|||0x00000001|55aa0102030405060000000000",
        "1506783975.701001000|2|256|0|1|0|0|||0x00000002|",
        "1506783975.775921000|4|768|0|1|0|8|||0x00000001|0000000000000000",
        "1506783975.791000000|1||||1|8|||0x00000000|",
        "1506783975.891000000|2||||1|8|||0x00000001|",
        "1506784003.491981000|3|327685|1|1|0|0|||0x00000002|",
        "1506784003.591000000|3|419|0|||8|1|0|0x00000001|0102030405060708",
        "1506784003.691000000|3|419|0|0|0|8|||0x00000001|0102030405060708",
        "1506784003.791000000|3|419|0|||12|0|1|0x00000001|000102030405060708090a0b",
        "1506784004.791000000|1|291|0|0|0|2|||0x00000001|01ff",
        "1506784005.541000000|1|449713415|1|1|0|13|||0x00000002|00000000000000000000000000",
    };
    EXPECT_EQ(rows, expected);
}

// The expected rows are built from the trace's JSON sidecar rather than written out. The test is
// skipped when there is no fixtures directory.
TEST_F(Tshark, ReadsTheIndependentTraceLikeItsSidecar) {
    const std::string dir = test_support::fixturesDir();
    if (dir.empty()) GTEST_SKIP() << "no fixtures directory beside the repository";
    TempDir out;
    const std::string capture = out.file("mixed.pcapng");
    scrivel_test::library().from_asc((dir + "/can-fd-mixed.asc").c_str(), capture.c_str());

    std::ifstream sidecar(dir + "/can-fd-mixed.asc.json");
    const auto frames = nlohmann::json::parse(sidecar).at("frames");
    std::vector<std::string> expected;
    for (const auto& f : frames) {
        const auto kind = f.at("line").get<std::string>();
        const auto t_us = f.at("t_us").get<std::uint64_t>();
        char time[32];
        // Seconds, then six microsecond digits, then three zeros to match tshark's nine-digit
        // fraction; for example, t_us 1500000 becomes "1.500000000".
        std::snprintf(time, sizeof time, "%llu.%06llu000", static_cast<unsigned long long>(t_us / 1000000),
                      static_cast<unsigned long long>(t_us % 1000000));
        std::string row = std::string(time) + "|" + std::to_string(f.at("channel").get<int>()) + "|";
        // Error entries are finished here without an id, ext or data.
        if (kind == "error") {
            // No identifier: tshark shows the error flag and the eight bytes.
            expected.push_back(row + "|||1|8|");
            continue;
        }
        row += std::to_string(f.at("id").get<std::uint32_t>()) + "|" + (f.at("ext").get<bool>() ? "1" : "0") + "|";
        // tshark shows the remote and error flags of classic frames only.
        row += kind == "canfd" ? "||" : kind == "remote" ? "1|0|" : "0|0|";
        // Remote entries have no data in the sidecar; tshark shows dlc zero bytes, two hex digits
        // each.
        if (kind == "remote") {
            const int dlc = f.at("dlc").get<int>();
            expected.push_back(row + std::to_string(dlc) + "|" + std::string(2 * dlc, '0'));
        } else {
            expected.push_back(row + std::to_string(f.at("len").get<int>()) + "|" + f.at("data").get<std::string>());
        }
    }
    const auto rows = tshark_fields(capture, {"frame.time_epoch", "frame.interface_name", "can.id", "can.flags.xtd",
                                              "can.flags.rtr", "can.flags.err", "can.len", "data.data"});
    // The count is checked on its own so that a frame-count mismatch is reported plainly next to
    // the full row comparison.
    EXPECT_EQ(rows.size(), frames.size());
    EXPECT_EQ(rows, expected);
}

}  // namespace
