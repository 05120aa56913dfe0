// The Windows DLL, cross-built from the same sources and run under wine by a
// host program that loads it with LoadLibraryW: its exports and imports, and
// outputs byte-identical to the Linux library's for the same inputs.
#include "pcapng_reader.h"
#include "scrivel_library.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using test_support::CommandResult;
using test_support::TempDir;

// An absolute Linux path as wine's drive Z: shows it.
std::string windows_path(const std::string& path) { return path.rfind('/', 0) == 0 ? "Z:" + path : path; }

// The host converting input to output under wine. Wine runs without address
// space randomization: randomized, the Linux heap of its loader covers the
// page that wine needs for the shared user data in about one start of a few
// thousand, and wine exits with 1 (see init_wine_prefix.cmake). Wine's errors
// are shown, so that a failure of wine itself tells what it was.
std::vector<std::string> windows_host_command(const std::string& input, const std::string& output) {
    return {"setarch", "-R", "wine", SCRIVEL_WINDOWS_HOST, windows_path(SCRIVEL_DLL), windows_path(input),
            windows_path(output)};
}

const std::vector<std::string> wine_environment = {"WINEPREFIX=" SCRIVEL_WINEPREFIX, "WINEDEBUG=-all,err+all"};

CommandResult run_windows_host(const std::string& input, const std::string& output) {
    return test_support::runCommand(windows_host_command(input, output), wine_environment);
}

CommandResult run_linux_host(const std::string& input, const std::string& output) {
    return test_support::runCommand({scrivel_test::host_path(), scrivel_test::library_path(), input, output});
}

std::string text_of(const std::string& path) {
    const auto bytes = test_support::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(WindowsDll, ExportsFromAscAloneAndNeedsOnlySystemDlls) {
    const auto result = test_support::runCommand({"x86_64-w64-mingw32-objdump", "-p", SCRIVEL_DLL});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> exports;
    std::vector<std::string> imports;
    bool in_names = false;
    for (const std::string& line : test_support::splitLines(result.out)) {
        if (line.find("[Ordinal/Name Pointer] Table") != std::string::npos) {
            in_names = true;
        } else if (in_names && line.find('[') != std::string::npos) {
            exports.push_back(line.substr(line.find(']') + 2));
        } else {
            in_names = false;
        }
        if (const auto at = line.find("DLL Name: "); at != std::string::npos) {
            std::string name = line.substr(at + 10);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            imports.push_back(name);
        }
    }
    EXPECT_EQ(exports, std::vector<std::string>{"from_asc"});
    for (const std::string& dll : imports) {
        EXPECT_TRUE(dll == "kernel32.dll" || dll == "msvcrt.dll") << "needs " << dll;
    }
}

class UnderWine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test_support::haveProgram("wine")) << "wine is not installed"; }

    // Converts input with both hosts and expects the same bytes from both.
    std::vector<std::uint8_t> convert_on_both(const std::string& input) {
        const std::string linux_output = dir_.file("linux.pcapng");
        const std::string windows_output = dir_.file("Ausgabe \xC3\xBC \xE2\x82\xAC.pcapng");
        const auto on_linux = run_linux_host(input, linux_output);
        EXPECT_EQ(on_linux.exitCode, 0) << on_linux.err;
        const auto on_windows = run_windows_host(input, windows_output);
        EXPECT_EQ(on_windows.exitCode, 0) << on_windows.err;
        const auto bytes = test_support::readFile(linux_output);
        EXPECT_EQ(test_support::toHex(test_support::readFile(windows_output)), test_support::toHex(bytes));
        return bytes;
    }

    TempDir dir_;
};

TEST_F(UnderWine, SameBytesAsLinux) {
    const std::string small = "CAN Kanal 1: Engine\n 1.5 1 123 Rx d 2 01 02\n";
    const std::string mixed =
        "\xEF\xBB\xBF" "date Mo M\xC3\xA4r 4 10:24:41.417 pm 2019\r\n"
        "//BusMapping: LIN 1 = T\xC3\xBCr\r\n"
        "// Kommentar f\xFCr den Motor\r\n"
        " 0.000249 1 1ACE1507x Tx d 1 FF\r\n"
        " 0.5 CANFD 2 Rx 1A3 Msg 1 0 9 12 00 01 02 03 04 05 06 07 08 09 0A 0B\r\n"
        " 0.6 L1 12 Rx 2 AA BB checksum = 85\r\n"
        " 0.7 FR RMSG 0 0 1 2 123 3F Tx 0 1C 0 0 5A5 name 2 0 01 02\r\n"
        " 0.8 ETH 3 Rx 4:0A0B0C0D\r\n"
        " -1 1 1 Rx 0\r\n"
        " 1e30 1 1 Rx 0";
    // The forms of measurement tools: milliseconds in the date line, remote
    // and error frames, DLCs above 8, CAN FD flags words, decimal numbers and
    // relative times.
    const std::string tools =
        "date Sam Sep 30 15:06:13.191 2017\r\n"
        "base hex  timestamps absolute\r\n"
        "   0.000000 Start of measurement\r\n"
        "   1.000000 1  123             Rx   d D 55 AA 01 02 03 04 05 06\r\n"
        "   2.510001 2  100             Tx   r\r\n"
        "   2.584921 4  300             Rx   r 8  Length = 1704000 BitCount = 145 ID = 768\r\n"
        "   2.600000 1  ErrorFrame\r\n"
        "   2.700000 CANFD   2 Rx ErrorFrame\r\n"
        "  30.300981 CANFD   3 Tx 50005x 0 0 5 0 140000 73 200050 7a60 46500250 460a0250 20011736 20010205\r\n"
        "  30.400000 CANFD   3 Rx 1A3 1 0 8 8 01 02 03 04 05 06 07 08 0 0 3000 0 0 0 0 0\r\n"
        "base dec  timestamps relative\r\n"
        "   1.000000 1  291             Rx   d 2 1 255\r\n"
        "   0.250000 1  449713415x      Tx   r 13\r\n";
    const std::string tools_input = dir_.file("Werkzeug.asc");
    test_support::writeFile(tools_input, tools);
    EXPECT_EQ(scrivel_test::read_pcapng(convert_on_both(tools_input)).packets.size(), 9u);

    const std::string small_input = dir_.file("klein.asc");
    const std::string mixed_input = dir_.file("Spur M\xC3\xA4rz \xD0\xB4\xD0\xB0.asc");
    test_support::writeFile(small_input, small);
    test_support::writeFile(mixed_input, mixed);

    EXPECT_EQ(test_support::toHex(convert_on_both(small_input)),
              test_support::toHex(test_support::fromHex(
                  "0a0d0d0a 1c000000 4d3c2b1a 0100 0000 ffffffffffffffff 1c000000"
                  "01000000 20000000 e300 0000 0000ffff 0200 0600 456e67696e65 0000 20000000"
                  "06000000 34000000 00000000 00000000 60e31600 0a000000 0a000000"
                  "00000123 02000000 0102 0000 0200 0400 01000000 34000000")));
    EXPECT_EQ(convert_on_both(mixed_input), scrivel_test::convert_text(mixed));
}

TEST_F(UnderWine, SameBytesAsLinuxForTheIndependentTrace) {
    const std::string fixtures = test_support::fixturesDir();
    if (fixtures.empty()) GTEST_SKIP() << "no fixtures directory beside the repository";
    // Every frame of the trace: data, remote and error frames.
    EXPECT_EQ(scrivel_test::read_pcapng(convert_on_both(fixtures + "/can-fd-mixed.asc")).packets.size(), 2000u);
}

TEST_F(UnderWine, FailedWriteLeavesNoPartialCapture) {
    // Writes beyond a few KiB fail, as on a full disk.
    const auto convert_with_little_room = [](const std::string& input, const std::string& output) {
        const auto result =
            scrivel_test::run_with_file_size_limit(windows_host_command(input, output), wine_environment);
        ASSERT_EQ(result.exitCode, 0) << result.err;
    };
    std::string large_trace = "date Mon Sep 30 10:24:41 2019\n";
    for (int i = 0; i < 5000; ++i) large_trace += " " + std::to_string(i) + " 1 123 Rx d 8 01 02 03 04 05 06 07 08\n";
    const std::string small_trace = "CAN Kanal 1: Engine\n 1.5 1 123 Rx d 2 01 02\n";
    const std::string large = dir_.file("gro\xC3\x9F.asc");
    const std::string small = dir_.file("klein.asc");
    test_support::writeFile(large, large_trace);
    test_support::writeFile(small, small_trace);

    const std::string output = dir_.file("Ausgabe \xC3\xBC.pcapng");
    test_support::writeFile(output, "an earlier capture");
    convert_with_little_room(large, output);
    EXPECT_FALSE(test_support::fileExists(output));

    convert_with_little_room(small, output);
    EXPECT_EQ(test_support::readFile(output), scrivel_test::convert_text(small_trace));
}

TEST_F(UnderWine, FilesAreLeftAloneWhereNothingMayBeWritten) {
    const std::string input = dir_.file("Spur \xC3\xBC.asc");
    const std::string output = dir_.file("out.pcapng");
    const std::string trace = " 1 1 1 Rx 0\n";
    test_support::writeFile(input, trace);
    test_support::writeFile(output, "keep");
    ASSERT_EQ(link(input.c_str(), dir_.file("hard.asc").c_str()), 0);
    ASSERT_EQ(symlink(input.c_str(), dir_.file("soft.asc").c_str()), 0);

    for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"--null", output}, {input, "--null"}, {dir_.path(), output}, {dir_.file("missing.asc"), output},
             {input, input}, {input, dir_.file("hard.asc")}, {input, dir_.file("soft.asc")}}) {
        SCOPED_TRACE(in + " -> " + out);
        const auto result = run_windows_host(in, out);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(text_of(output), "keep");
        EXPECT_EQ(text_of(input), trace);
    }
}

}  // namespace
