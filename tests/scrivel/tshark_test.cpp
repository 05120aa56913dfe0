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
    std::vector<std::string> argv = {"tshark", "-n", "-r", capture, "-T", "fields", "-E", "separator=|"};
    for (const auto& f : fields) {
        argv.push_back("-e");
        argv.push_back(f);
    }
    const auto result = test_support::runCommand(argv);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return test_support::splitLines(result.out);
}

class Tshark : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test_support::haveProgram("tshark")) << "tshark is not installed"; }

    std::string convert(const std::string& asc) {
        const std::string input = dir_.file("trace.asc");
        const std::string output = dir_.file("trace.pcapng");
        test_support::writeFile(input, asc);
        scrivel_test::library().from_asc(input.c_str(), output.c_str());
        return output;
    }

private:
    TempDir dir_;
};

TEST_F(Tshark, DecodesEveryLinkType) {
    std::string payload;
    for (int i = 0; i < 46; ++i) payload += "5a";
    // Broadcast from 02:00:00:00:00:01, an experimental ethertype, 60 bytes in all.
    const std::string ethernet = "ffffffffffff" "020000000001" "88b5" + payload;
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
    const std::vector<std::string> expected = {
        "1569839082.500000000|Engine|291|0|2|||||||||||0102",
        "1569839082.600000000|Engine|449713415|1|1|||||||||||ff",
        "1569839082.700000000|Engine|419|0|12|1|1|||||||||000102030405060708090a0b",
        "1569839082.800000000|Door||||||0x12|0x55|||||||aabb",
        "1569839082.900000000|fr||||||||1|291|63|2|||01020304",
        "1569839083.000001000|3||||||||||||02:00:00:00:00:01|0x88b5|" + payload,
    };
    EXPECT_EQ(rows, expected);
}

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
        if (kind != "can" && kind != "canfd") continue;
        const auto t_us = f.at("t_us").get<std::uint64_t>();
        char time[32];
        std::snprintf(time, sizeof time, "%llu.%06llu000", static_cast<unsigned long long>(t_us / 1000000),
                      static_cast<unsigned long long>(t_us % 1000000));
        expected.push_back(std::string(time) + "|" + std::to_string(f.at("channel").get<int>()) + "|" +
                           std::to_string(f.at("id").get<std::uint32_t>()) + "|" +
                           (f.at("ext").get<bool>() ? "1" : "0") + "|" + std::to_string(f.at("len").get<int>()) +
                           "|" + f.at("data").get<std::string>());
    }
    const auto rows = tshark_fields(capture, {"frame.time_epoch", "frame.interface_name", "can.id", "can.flags.xtd",
                                              "can.len", "data.data"});
    EXPECT_EQ(rows, expected);
}

}  // namespace
