// Whole conversions through the exported entry point, loaded at run time.
#include "pcapng_reader.h"
#include "scrivel_library.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using scrivel_test::Capture;
using scrivel_test::convert_text;
using scrivel_test::library;
using scrivel_test::read_pcapng;
using test_support::fromHex;
using test_support::TempDir;
using test_support::toHex;

// The whole expected output for input without frames, written in spaced groups like the expected
// text further down.
const char* const section_header = "0a0d0d0a 1c000000 4d3c2b1a 0100 0000 ffffffffffffffff 1c000000";

// Converts the text and parses the resulting pcapng, so tests can check interfaces and packets
// instead of raw bytes.
Capture convert(const std::string& asc) { return read_pcapng(convert_text(asc)); }

// One entry per packet in file order: the index of the interface that packet refers to.
std::vector<std::uint32_t> interface_ids(const Capture& capture) {
    std::vector<std::uint32_t> ids;
    for (const auto& p : capture.packets) ids.push_back(p.interface_id);
    return ids;
}

// Each interface as name/link type, e.g. Engine/227. The tests expect 227 for CAN and CAN FD, 212
// for LIN, 1 for Ethernet and 210 for FlexRay.
std::vector<std::string> interface_names(const Capture& capture) {
    std::vector<std::string> names;
    for (const auto& i : capture.interfaces) names.push_back(i.name + "/" + std::to_string(i.link_type));
    return names;
}

// Text without any frame line, or no text at all, still gives the section header and nothing more.
TEST(Convert, EmptyInputGivesTheSectionHeaderAlone) {
    EXPECT_EQ(toHex(convert_text("")), toHex(fromHex(section_header)));
    EXPECT_EQ(toHex(convert_text("no frame here\n")), toHex(fromHex(section_header)));
}

// Hex strings are compared so that a mismatch prints readable bytes. Only channel 1 is named, so
// the CAN FD frame on channel 2 gets its own interface, whose block comes just before that frame's
// packet.
TEST(Convert, WholeFileByteExact) {
    const std::string asc =
        "CAN Kanal 1: Engine\n"
        " 1.5 1 123 Rx d 2 01 02\n"
        " 1.6 1 7FF Tx 0\n"
        " 1.7 CANFD 2 Rx 1A3 1 0 8 8 00 01 02 03 04 05 06 07\n";
    const std::string expected = std::string(section_header) +
        // interface 0: SocketCAN, "Engine" and two bytes of padding
        "01000000 20000000 e300 0000 0000ffff 0200 0600 456e67696e65 0000 20000000"
        // received CAN frame at 1.5 s: ten packet bytes and two of padding
        "06000000 34000000 00000000 00000000 60e31600 0a000000 0a000000"
        "00000123 02000000 0102 0000 0200 0400 01000000 34000000"
        // transmitted CAN frame at 1.6 s: flags 10
        "06000000 30000000 00000000 00000000 006a1800 08000000 08000000"
        "000007ff 00000000 0200 0400 0a000000 30000000"
        // interface 1: channel 2, named by its bus key
        "01000000 1c000000 e300 0000 0000ffff 0200 0100 32000000 1c000000"
        // CAN FD frame at 1.7 s
        "06000000 38000000 01000000 00000000 a0f01900 10000000 10000000"
        "000001a3 08050000 0001020304050607 0200 0400 01000000 38000000";
    EXPECT_EQ(toHex(convert_text(asc)), toHex(fromHex(expected)));
}

// Five interfaces and six packets match the letters one to one, so each new bus key writes its
// interface block right before its first packet, and the last frame reuses interface 0 with no new
// block.
TEST(Convert, EveryLinkTypeGetsItsInterface) {
    const Capture capture = convert(
        " 1.0 1 123 Rx d 0\n"
        " 1.1 L1 12 Rx 0 checksum = 0\n"
        " 1.2 ETH 1 Rx 1:AA\n"
        " 1.3 FR RMSG 0 0 1 2 1 1 Tx 0 1 0 0 0 n 0 0\n"
        " 1.4 CANFD 2 Tx 1 0 0 0 0\n"
        " 1.5 1 123 Rx d 0\n");
    EXPECT_EQ(capture.blocks, "SIPIPIPIPIPP");
    // Unnamed interfaces take the bus key from the line, with L1 and FR in lower case.
    EXPECT_EQ(interface_names(capture),
              (std::vector<std::string>{"1/227", "l1/212", "1/1", "fr/210", "2/227"}));
    EXPECT_EQ(interface_ids(capture), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 0}));
}

// Each case lists the interfaces in block order and the interface each packet lands on.
TEST(Convert, InterfaceNumbering) {
    struct Case {
        const char* name;
        const char* asc;
        std::vector<std::string> interfaces;
        std::vector<std::uint32_t> packet_interfaces;
    };
    // In the repetition case A, B and C each write a block, so the two frames go to 1 and 2 and
    // interface 0 is never used. Channel 01 matches its channel line but not a frame's 01, which
    // gets a second interface.
    const Case cases[] = {
        {"a channel line names CAN and CAN FD frames alike",
         "CAN Kanal 1: Engine\n 1 1 1 Rx 0\n 2 CANFD 1 Rx 1 0 0 0 0\n 3 1 2 Tx 0\n",
         {"Engine/227"}, {0, 0, 0}},
        {"a channel line after a frame takes over the channel",
         " 1 1 1 Rx 0\nCAN Kanal 1: Engine\n 2 1 1 Rx 0\n 3 1 1 Rx 0\n",
         {"1/227", "Engine/227"}, {0, 1, 1}},
        {"every repetition writes a block and the latest one counts",
         "CAN Kanal 1: A\nCAN Kanal 1: B\nCAN Kanal 2: C\n 1 1 1 Rx 0\n 2 2 1 Rx 0\n",
         {"A/227", "B/227", "C/227"}, {1, 2}},
        {"Ethernet has its own interface on the same channel number",
         "CAN Kanal 1: X\n 1 ETH 1 Rx 0:\n 2 1 1 Rx 0\n",
         {"X/227", "1/1"}, {1, 0}},
        {"channel digits are text",
         "CAN Kanal 01: X\n 1 1 1 Rx 0\n 2 01 1 Rx 0\n",
         {"X/227", "1/227"}, {1, 0}},
        {"LIN keys ignore letter case",
         "LIN Kanal 1: Door\n 1 L1 1 Rx 0 checksum = 0\n 2 l1 1 Rx 0 checksum = 0\n",
         {"Door/212"}, {0, 0}},
        {"a bus mapping names a channel like a channel line",
         "//BusMapping: CAN 2 = Powertrain\n//BusMapping: LIN 1 = Seats\n 1 2 1 Rx 0\n 2 L1 1 Rx 0 checksum = 0\n",
         {"Powertrain/227", "Seats/212"}, {0, 1}},
        {"a LIN channel line does not name the CAN channel of the same number",
         "LIN Kanal 1: Door\n 1 1 1 Rx 0\n",
         {"Door/212", "1/227"}, {1}},
        {"all FlexRay channels share one interface",
         " 1 FR RMSG 0 0 1 1 1 1 Rx 0 1 0 0 0 n 0 0\n 2 fr RMSG 0 0 1 2 1 1 Rx 0 1 0 0 0 n 0 0\n",
         {"fr/210"}, {0, 0}},
    };
    // SCOPED_TRACE puts the case name in any failure, since one test runs every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Capture capture = convert(c.asc);
        EXPECT_EQ(interface_names(capture), c.interfaces);
        EXPECT_EQ(interface_ids(capture), c.packet_interfaces);
    }
}

// Expected values are microseconds since the epoch: the date line's clock time plus the frame's
// seconds. For example, 41.417 s plus 1.5 s gives 42.917. A line the parser rejects keeps the
// earlier base, so 10 s plus 1 s gives 11000000. A date before 1970 sums to less than zero and is
// clamped to 0.
TEST(Convert, TimestampsFollowTheLastDateLine) {
    struct Case {
        const char* name;
        const char* asc;
        std::vector<std::uint64_t> timestamps;
    };
    const Case cases[] = {
        {"before any date line", " 1.5 1 1 Rx 0\n", {1500000}},
        {"after a date line, its fraction of the second included",
         "date Mon Sep 30 10:24:41.417 am 2019\n 1.5 1 1 Rx 0\n", {1569839082917000}},
        {"a German date line with milliseconds", "date Sam Sep 30 15:06:13.191 2017\n 0.000249 1 1 Rx 0\n",
         {1506783973191249}},
        {"each date line replaces the time base",
         " 1 1 1 Rx 0\ndate Thu Jan 1 00:00:10 1970\n 1 1 1 Rx 0\ndate Thu Jan 1 00:01:00 1970\n 1 1 1 Rx 0\n",
         {1000000, 11000000, 61000000}},
        {"a date line that fails keeps the time base",
         "date Thu Jan 1 00:00:10 1970\ndate Mon Sept 30 10:24:41 2019\n 1 1 1 Rx 0\n", {11000000}},
        {"a sum before the epoch gives 0", "date Mon Jan 1 00:00:00 1900\n 1 1 1 Rx 0\n", {0}},
        {"exact microseconds", "date Tue Nov 14 10:13:20.000 PM 2023\n 0.000249 1 1 Rx 0\n",
         {1700000000000249}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Capture capture = convert(c.asc);
        std::vector<std::uint64_t> timestamps;
        for (const auto& p : capture.packets) timestamps.push_back(p.timestamp_us);
        EXPECT_EQ(timestamps, c.timestamps);
    }
}

// Microsecond timestamps of every packet in file order, for the tests below.
std::vector<std::uint64_t> timestamps(const Capture& capture) {
    std::vector<std::uint64_t> times;
    for (const auto& p : capture.packets) times.push_back(p.timestamp_us);
    return times;
}

// In relative mode each time is added to the time of the last line that carried one, whatever its
// kind, and a time that is no number adds nothing.
TEST(Convert, RelativeTimestampsCountFromTheLineBeforeThatCarriesATime) {
    struct Case {
        const char* name;
        const char* asc;
        std::vector<std::uint64_t> timestamps;
    };
    // Third case: 0.5 on the start line, then 1.0 gives 1.5 s. The statistic line adds 0.5 without
    // a packet. The LIN, error and remote frames each add 0.25, giving 2.25, 2.5 and 2.75. In the
    // code-page case the skipped frame still adds its 0.5, so the last frame is at 1 + 0.5 + 0.5 =
    // 2 s.
    const Case cases[] = {
        {"deltas add up",
         "base hex  timestamps relative\n 1.5 1 1 Rx 0\n 0.25 1 1 Rx 0\n 0.000001 1 1 Rx 0\n 0 1 1 Rx 0\n",
         {1500000, 1750000, 1750001, 1750001}},
        {"from the start of the last date line",
         "date Tue Nov 14 10:13:20.250 PM 2023\nbase hex  timestamps relative\n 0.1 1 1 Rx 0\n 0.2 1 1 Rx 0\n",
         {1700000000350000, 1700000000550000}},
        {"lines of other kinds that carry a time count, others do not",
         "base hex  timestamps relative\ninternal events logged\n 0.5 Start of measurement\n 1.0 1 1 Rx 0\n"
         " 0.5 1 Statistic: D 0 R 0 XD 0 XR 0 E 0 O 0 B 0.00%\n// a comment\nBegin Triggerblock\n"
         " 0.25 L1 12 Rx 0 checksum = 0\n 0.25 1 ErrorFrame\n 0.25 1 1 Rx r\n",
         {1500000, 2250000, 2500000, 2750000}},
        {"a negative delta goes back", "base hex  timestamps relative\n 2 1 1 Rx 0\n -0.5 1 1 Rx 0\n",
         {2000000, 1500000}},
        {"a line of another code page counts by its time",
         "base hex  timestamps relative\n 1 1 1 Rx 0\n 0.5 1 1 Rx 0 // Kommentar f\xFCr den Motor\n"
         " 0.5 1 1 Rx 0\n",
         {1000000, 2000000}},
        {"a delta that is no number keeps the time",
         "base hex  timestamps relative\n 2 1 1 Rx 0\n nan 1 1 Rx 0\n 1 1 1 Rx 0\n", {2000000, 2000000, 3000000}},
        {"after absolute times, from the last of them",
         " 2 1 1 Rx 0\nbase hex  timestamps relative\n 0.5 1 1 Rx 0\nbase hex  timestamps absolute\n 5 1 1 Rx 0\n",
         {2000000, 2500000, 5000000}},
        {"a base line without a time mode keeps it",
         "base hex  timestamps relative\n 1 1 1 Rx 0\nbase dec\n 1 1 1 Rx 0\n", {1000000, 2000000}},
        {"absolute is the default", " 1 1 1 Rx 0\n 1 1 1 Rx 0\n", {1000000, 1000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timestamps(convert(c.asc)), c.timestamps);
    }
}

// In decimal, 291 and 255 are the same ID 0x123 and byte 0xFF as in the hex lines, so all three
// packets carry identical data. The third line's hex digits do not parse in decimal, so only 1, 2
// and 4 s appear.
TEST(Convert, NumberBaseFollowsTheLastBaseLine) {
    const Capture capture = convert(
        " 1 1 123 Rx d 2 01 FF\n"
        "base dec  timestamps absolute\n"
        " 2 1 291 Rx d 2 1 255\n"
        " 3 1 123 Rx d 2 01 FF\n"  // hexadecimal digits: no frame in a decimal trace
        "base hex  timestamps absolute\n"
        " 4 1 123 Rx d 2 01 FF\n");
    ASSERT_EQ(capture.packets.size(), 3u);
    for (const auto& packet : capture.packets) EXPECT_EQ(toHex(packet.data), "000001230200000001ff");
    EXPECT_EQ(timestamps(capture), (std::vector<std::uint64_t>{1000000, 2000000, 4000000}));
}

// Remote and error frames land on the channel's interface, here the named one for channel 1, while
// channel 2 gets a new interface of its own. The Tx remote frame has flags 10, like the Tx data
// frame in the byte-exact test, and the Rx CAN FD error frame has 1.
TEST(Convert, RemoteAndErrorFramesOnTheChannelsInterface) {
    const Capture capture = convert(
        "CAN Kanal 1: Engine\n"
        " 1 1 123 Tx r 2\n"
        " 2 1 ErrorFrame\n"
        " 3 CANFD 1 Rx ErrorFrame\n"
        " 4 2 ErrorFrame\n");
    EXPECT_EQ(interface_names(capture), (std::vector<std::string>{"Engine/227", "2/227"}));
    EXPECT_EQ(interface_ids(capture), (std::vector<std::uint32_t>{0, 0, 0, 1}));
    std::vector<std::uint32_t> flags;
    for (const auto& p : capture.packets) flags.push_back(p.flags);
    // An error frame line without a direction says so: no direction given.
    EXPECT_EQ(flags, (std::vector<std::uint32_t>{10, 0, 1, 0}));
    EXPECT_EQ(toHex(capture.packets[0].data), "40000123020000000000");
    EXPECT_EQ(toHex(capture.packets[1].data), "20000000080000000000000000000000");
}

// One line of each kind the converter reads, used by the tests below as a reference conversion
// with five packets.
const std::string mixed_trace =
    "date Mon Sep 30 10:24:41.417 am 2019\n"
    "base hex  timestamps absolute\n"
    "CAN Kanal 1: Engine\n"
    "//BusMapping: LIN 1 = Door\n"
    "Begin Triggerblock Mon Sep 30 10:24:41.417 am 2019\n"
    " 0.010000 1  123  Rx   d 2 01 02\n"
    " 0.020000 CANFD 1 Tx 1A3 Msg 1 0 2 2 AA BB 0 0 1000\n"
    " 0.030000 L1 12 Rx 2 AA BB checksum = 85\n"
    " 0.040000 ETH 2 Rx 2:0102\n"
    " 0.050000 FR RMSG 0 0 1 1 123 3F Rx 0 0 0 0 5A5 name 2 0 01 02\n"
    "End TriggerBlock\n";

// The CRLF text is checked against the conversion of the LF text rather than fixed bytes, so only
// the line ends differ.
TEST(Convert, CrLfLinesReadLikeLfLines) {
    std::string crlf;
    for (const std::string& line : test_support::splitLines(mixed_trace)) crlf += line + "\r\n";
    const auto expected = convert_text(mixed_trace);
    EXPECT_EQ(read_pcapng(expected).packets.size(), 5u);
    EXPECT_EQ(toHex(convert_text(crlf)), toHex(expected));
    // A last line without a line end is read too.
    EXPECT_EQ(toHex(convert_text(mixed_trace.substr(0, mixed_trace.size() - 1))), toHex(expected));
}

TEST(Convert, LinesAcrossReadBuffersReadWhole) {
    // Enough lines, of lengths that shift against any buffer size, that lines
    // and line ends are split between reads at many places.
    std::string lf;
    std::string crlf;
    // Line i carries i % 9 data bytes, so line lengths keep changing, and 20000 lines must give
    // 20000 packets.
    for (int i = 0; i < 20000; ++i) {
        std::string line = " " + std::to_string(i) + " 1 " + std::to_string(i % 2048) + " Rx d " + std::to_string(i % 9);
        for (int b = 0; b < i % 9; ++b) line += " " + std::to_string(10 + b);
        lf += line + "\n";
        crlf += line + "\r\n";
    }
    const auto expected = convert_text(lf);
    EXPECT_EQ(read_pcapng(expected).packets.size(), 20000u);
    EXPECT_EQ(toHex(convert_text(crlf)), toHex(expected));
}

// Each noise line follows every line of the reference trace. The output must still match the
// reference byte for byte, so none may add a packet or an interface, or change the time, base or
// names. The noise includes near misses such as a data count that disagrees with the bytes given,
// a value larger than a byte, a bare date and a channel line without a name.
TEST(Convert, UnrecognisedLinesAreIgnored) {
    const char* const noise[] = {
        "",
        "   ",
        "// a comment",
        "Start of measurement",
        " 0.1 1 123 Rx r 10",
        " 0.1 1 ErrorFrames",
        " 0.1 1 123 Rx d 10 01 02 03 04 05 06 07 08",
        "base oct",
        " 0.1 1 123X Rx d 0",
        " 0.1 1 123 Rx d 3 01 02",
        " 0.1 1 20000000x Rx d 0",
        " 0.1 1 123 Rx d 1 100",
        " 0.1 CANFD 1 Rx 1 0 0 0 65",
        " 0.1 L1 100 Rx 0 checksum = 0",
        " 0.1 FR RMSG 0 0 1 1 800 0 Rx 0 0 0 0 0 n 0 0",
        " 0.1 ETH 1 Rx FFFFFFFF:00",
        " 2e 1 123 Rx d 0",
        "\x01\x02\x7f",
        "date",
        "CAN Kanal 1:",
    };
    std::string noisy;
    for (const std::string& line : test_support::splitLines(mixed_trace)) {
        noisy += line + "\n";
        for (const char* n : noise) noisy += std::string(n) + "\n";
    }
    EXPECT_EQ(toHex(convert_text(noisy)), toHex(convert_text(mixed_trace)));
}

// The comment line and the frame line that hold a Latin-1 byte are both skipped, so the 2 s frame
// is missing while the lines after them still convert.
TEST(Convert, LineOfAnotherCodePageIsSkippedAndLaterLinesStillRead) {
    const std::string asc =
        " 1 1 1 Rx 0\n"
        "// Kommentar f\xFCr den Motor\n"            // Latin-1, not UTF-8
        " 2 1 2 Rx 0 // Kommentar f\xFCr Motor\n"    // a frame line with such a comment
        " 3 1 3 Rx 0\n";
    const Capture capture = convert(asc);
    ASSERT_EQ(capture.packets.size(), 2u);
    EXPECT_EQ(capture.packets[0].timestamp_us, 1000000u);
    EXPECT_EQ(capture.packets[1].timestamp_us, 3000000u);
}

TEST(Convert, ByteOrderMarkIsDropped) {
    const Capture capture = convert("\xEF\xBB\xBF" "date Mon Sep 30 10:24:41 2019\n 1.5 1 1 Rx 0\n");
    ASSERT_EQ(capture.packets.size(), 1u);
    EXPECT_EQ(capture.packets[0].timestamp_us, 1569839082500000u);
    EXPECT_EQ(convert("\xEF\xBB\xBF" "CAN Kanal 1: Engine\n").interfaces.size(), 1u);
    // Only at the start of the file.
    EXPECT_EQ(interface_names(convert(" 1 1 1 Rx 0\n\xEF\xBB\xBF" "CAN Kanal 1: Engine\n")),
              std::vector<std::string>{"1/227"});
}

// 2 << 20 spaces make each overlong line over 2 MiB. The frame between the two overlong lines
// still converts at 2 s, and the trailing one is dropped too. (1 << 20) - 20 spaces plus the
// 11-character frame make 1048567 bytes.
TEST(Convert, OverlongLineIsSkipped) {
    // A frame line that would match, made longer than any real line.
    const std::string overlong = " 1 1 1 Rx 0" + std::string(2 << 20, ' ') + "x\n";
    const Capture capture = convert(overlong + " 2 1 2 Rx 0\n" + overlong);
    ASSERT_EQ(capture.packets.size(), 1u);
    EXPECT_EQ(capture.packets[0].timestamp_us, 2000000u);
    // Just below the limit the same line is a frame.
    EXPECT_EQ(convert(" 1 1 1 Rx 0" + std::string((1 << 20) - 20, ' ') + "\n").packets.size(), 1u);
}

// A null in either path, or in both, must leave an existing output file as it was.
TEST(Convert, NullPathsTouchNothing) {
    TempDir dir;
    const std::string input = dir.file("in.asc");
    const std::string output = dir.file("out.pcapng");
    test_support::writeFile(input, mixed_trace);
    test_support::writeFile(output, "keep");
    library().from_asc(nullptr, output.c_str());
    library().from_asc(input.c_str(), nullptr);
    library().from_asc(nullptr, nullptr);
    EXPECT_EQ(test_support::readFile(output), std::vector<std::uint8_t>({'k', 'e', 'e', 'p'}));
}

// The output given as the input's own path, a hard link, a symlink or a path through ./ must leave
// the input text unchanged after each call.
TEST(Convert, OutputThatIsTheInputIsLeftAlone) {
    TempDir dir;
    const std::string input = dir.file("in.asc");
    test_support::writeFile(input, mixed_trace);
    ASSERT_EQ(link(input.c_str(), dir.file("hard.asc").c_str()), 0);
    ASSERT_EQ(symlink(input.c_str(), dir.file("soft.asc").c_str()), 0);
    for (const std::string& output : {input, dir.file("hard.asc"), dir.file("soft.asc"), dir.path() + "/./in.asc"}) {
        SCOPED_TRACE(output);
        library().from_asc(input.c_str(), output.c_str());
        const auto bytes = test_support::readFile(input);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), mixed_trace);
    }
}

// A missing file, a directory named like a trace, and the temporary directory itself all fail to
// open as input. None of them may touch an existing output or create a new one.
TEST(Convert, InputThatDoesNotOpenLeavesTheOutputAlone) {
    TempDir dir;
    const std::string output = dir.file("out.pcapng");
    test_support::writeFile(output, "keep");
    ASSERT_EQ(mkdir(dir.file("trace.asc").c_str(), 0755), 0);
    for (const std::string& input : {dir.file("missing.asc"), dir.file("trace.asc"), dir.path()}) {
        SCOPED_TRACE(input);
        library().from_asc(input.c_str(), output.c_str());
        EXPECT_EQ(test_support::readFile(output), std::vector<std::uint8_t>({'k', 'e', 'e', 'p'}));
    }
    library().from_asc(dir.file("missing.asc").c_str(), dir.file("new.pcapng").c_str());
    EXPECT_FALSE(test_support::fileExists(dir.file("new.pcapng")));
}

// Outputs with a Latin-1 byte, in a missing directory or naming a directory must not be created.
// Only the Latin-1 name and /dev/full are checked afterwards.
TEST(Convert, PathsThatAreNotUtf8OrNotWritableCreateNothing) {
    TempDir dir;
    const std::string input = dir.file("in.asc");
    test_support::writeFile(input, mixed_trace);
    const std::string latin1_output = dir.file("out\xFC.pcapng");
    library().from_asc(input.c_str(), latin1_output.c_str());
    EXPECT_FALSE(test_support::fileExists(latin1_output));
    library().from_asc(input.c_str(), dir.file("no/such/dir/out.pcapng").c_str());
    library().from_asc(input.c_str(), dir.path().c_str());  // a directory as output
    // Runs only where the device exists, since writing to /dev/full fails, and the call must not
    // remove or replace it.
    if (test_support::fileExists("/dev/full")) {
        library().from_asc(input.c_str(), "/dev/full");  // writes fail, and a device stays
        EXPECT_TRUE(test_support::fileExists("/dev/full"));
    }
}

// Input and output names with multibyte UTF-8 characters must convert just like any other path.
TEST(Convert, NonAsciiPathsAreUtf8) {
    TempDir dir;
    const std::string input = dir.file("Spur \xC3\xBC\xE2\x82\xAC.asc");
    const std::string output = dir.file("\xD0\xB2\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4.pcapng");
    test_support::writeFile(input, mixed_trace);
    library().from_asc(input.c_str(), output.c_str());
    EXPECT_EQ(toHex(test_support::readFile(output)), toHex(convert_text(mixed_trace)));
}

// An empty input written over a 1000-byte file leaves only the section header, so none of the old
// content survives past the new end.
TEST(Convert, ExistingOutputIsReplaced) {
    TempDir dir;
    const std::string input = dir.file("in.asc");
    const std::string output = dir.file("out.pcapng");
    test_support::writeFile(input, "");
    test_support::writeFile(output, std::string(1000, 'x'));
    library().from_asc(input.c_str(), output.c_str());
    EXPECT_EQ(toHex(test_support::readFile(output)), toHex(fromHex(section_header)));
}

}  // namespace
