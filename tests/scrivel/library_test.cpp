// The Linux library as a deliverable: its exported symbols, and conversions
// through the host program that loads it like any outside program.
#include "pcapng_reader.h"
#include "scrivel_library.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using test_support::TempDir;

TEST(LinuxLibrary, ExportsFromAscAlone) {
    ASSERT_TRUE(test_support::haveProgram("nm")) << "nm is not installed";
    const auto result = test_support::runCommand({"nm", "-D", "--defined-only", scrivel_test::library_path()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> symbols;
    for (const std::string& line : test_support::splitLines(result.out)) {
        std::istringstream fields(line);
        std::string address, kind, name;
        fields >> address >> kind >> name;
        symbols.push_back(kind + " " + name);
    }
    EXPECT_EQ(symbols, std::vector<std::string>{"T from_asc"});
}

class LinuxHost : public ::testing::Test {
protected:
    // Runs the host program; "--null" stands for a null path.
    void convert(const std::string& input, const std::string& output) {
        const auto result = test_support::runCommand({scrivel_test::host_path(), scrivel_test::library_path(), input, output});
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }

    std::string text_of(const std::string& path) {
        const auto bytes = test_support::readFile(path);
        return std::string(bytes.begin(), bytes.end());
    }

    TempDir dir_;
};

TEST_F(LinuxHost, ConvertsLikeTheLibraryInProcess) {
    const std::string asc = "date Mon Sep 30 10:24:41 2019\nCAN Kanal 1: Motor\xC3\xB6l\n 0.000249 1 123 Rx d 1 AA\n";
    const std::string input = dir_.file("Spur \xC3\xBC\xE2\x82\xAC.asc");
    const std::string output = dir_.file("Ausgabe \xC3\xA4.pcapng");
    test_support::writeFile(input, asc);
    convert(input, output);
    const auto bytes = test_support::readFile(output);
    EXPECT_EQ(bytes, scrivel_test::convert_text(asc));
    const auto capture = scrivel_test::read_pcapng(bytes);
    ASSERT_EQ(capture.packets.size(), 1u);
    EXPECT_EQ(capture.packets[0].timestamp_us, 1569839081000249u);
}

TEST_F(LinuxHost, NullPathsAndSameFileLeaveFilesAlone) {
    const std::string input = dir_.file("in.asc");
    const std::string output = dir_.file("out.pcapng");
    test_support::writeFile(input, " 1 1 1 Rx 0\n");
    test_support::writeFile(output, "keep");
    convert("--null", output);
    convert(input, "--null");
    EXPECT_EQ(text_of(output), "keep");
    ASSERT_EQ(symlink(input.c_str(), dir_.file("link.asc").c_str()), 0);
    convert(input, dir_.file("link.asc"));
    EXPECT_EQ(text_of(input), " 1 1 1 Rx 0\n");
}

// A trace whose capture is some 280 KB, far beyond the file size limit below.
std::string large_trace() {
    std::string asc = "date Mon Sep 30 10:24:41 2019\n";
    for (int i = 0; i < 5000; ++i) asc += " " + std::to_string(i) + ".000000 1 123 Rx d 8 01 02 03 04 05 06 07 08\n";
    return asc;
}

TEST_F(LinuxHost, FailedWriteLeavesNoPartialCapture) {
    // Writes beyond a few KiB fail, as on a full disk.
    const auto convert_with_little_room = [](const std::string& input, const std::string& output) {
        const auto result = scrivel_test::run_with_file_size_limit(
            {scrivel_test::host_path(), scrivel_test::library_path(), input, output});
        ASSERT_EQ(result.exitCode, 0) << result.err;
    };
    const std::string large = dir_.file("large.asc");
    const std::string small = dir_.file("small.asc");
    const std::string small_trace = "CAN Kanal 1: Engine\n 1.5 1 123 Rx d 2 01 02\n";
    test_support::writeFile(large, large_trace());
    test_support::writeFile(small, small_trace);

    convert_with_little_room(large, dir_.file("new.pcapng"));
    EXPECT_FALSE(test_support::fileExists(dir_.file("new.pcapng")));

    test_support::writeFile(dir_.file("old.pcapng"), "an earlier capture");
    convert_with_little_room(large, dir_.file("old.pcapng"));
    EXPECT_FALSE(test_support::fileExists(dir_.file("old.pcapng")));

    // Through a symbolic link the file written is the one deleted.
    test_support::writeFile(dir_.file("target.pcapng"), "");
    ASSERT_EQ(symlink(dir_.file("target.pcapng").c_str(), dir_.file("link.pcapng").c_str()), 0);
    convert_with_little_room(large, dir_.file("link.pcapng"));
    EXPECT_FALSE(test_support::fileExists(dir_.file("target.pcapng")));

    // A capture that fits is written in full.
    convert_with_little_room(small, dir_.file("small.pcapng"));
    EXPECT_EQ(test_support::readFile(dir_.file("small.pcapng")), scrivel_test::convert_text(small_trace));
}

// The host's peak resident memory in KiB for one conversion.
long peak_rss_kib(const std::string& input, const std::string& output) {
    const auto result = test_support::runCommand(
        {scrivel_test::host_path(), "--report", scrivel_test::library_path(), input, output});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    for (const std::string& line : test_support::splitLines(result.out)) {
        if (line.rfind("peak_rss_kib ", 0) == 0) return std::stol(line.substr(13));
    }
    ADD_FAILURE() << "no peak_rss_kib in: " << result.out;
    return 0;
}

TEST_F(LinuxHost, MemoryStaysBoundedWhateverTheLinesClaim) {
    const std::string small = dir_.file("small.asc");
    test_support::writeFile(small, " 1 1 1 Rx 0\n");
    std::string claims;
    for (int i = 0; i < 100; ++i) {
        claims += " 1 CANFD 1 Rx 1 0 0 0 4294967295 00 01\n";
        claims += " 1 ETH 1 Rx FFFFFFFF:0001\n";
        claims += " 1 FR RMSG 0 0 1 1 1 1 Rx 0 0 0 0 0 n FFFFFFFF 0 00\n";
        claims += " 1 1 1 Rx 255 00\n";
    }
    // A line far beyond the longest one kept, and no line end at all. It is
    // written piece by piece: a spawned host starts out with this process's
    // peak memory, so this process must stay small.
    const std::string large = dir_.file("large.asc");
    {
        std::ofstream out(large, std::ios::binary);
        out << claims << " 1 1 1 Rx 0";
        const std::string blanks(1 << 20, ' ');
        for (int i = 0; i < 64; ++i) out << blanks;
        ASSERT_TRUE(out.good());
    }

    const long baseline = peak_rss_kib(small, dir_.file("small.pcapng"));
    const long peak = peak_rss_kib(large, dir_.file("large.pcapng"));
    EXPECT_LT(peak - baseline, 16 * 1024) << "baseline " << baseline << " KiB, peak " << peak << " KiB";
}

}  // namespace
