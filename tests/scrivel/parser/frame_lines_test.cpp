// Frame lines of every kind: which lines each kind's parser takes, the packet
// bytes, bus key, direction and link type each one yields, and frame_line
// giving what the five kinds give when tried in order.
#include "parser/frame_lines.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

using scrivel::parser::can_line;
using scrivel::parser::canfd_line;
using scrivel::parser::eth_line;
using scrivel::parser::flexray_line;
using scrivel::parser::Frame;
using scrivel::parser::frame_line;
using scrivel::parser::lin_line;
using scrivel::parser::LinkTypes;
using scrivel::parser::NumberBase;
using scrivel::parser::Outcome;
using scrivel::parser::Parsed;
using test_support::toHex;

using LineParser = Parsed<Frame> (*)(std::string_view line, NumberBase base);

struct FrameCase {
    const char* line;
    LinkTypes link_type;
    const char* bus;
    std::optional<bool> rx;  // none: the line gives no direction
    const char* packet;  // hex
};

void expect_frames(LineParser parser, std::initializer_list<FrameCase> cases, NumberBase base = NumberBase::hex) {
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto frame = parser(c.line, base);
        ASSERT_TRUE(frame) << "not recognised as a frame";
        EXPECT_EQ(frame.value.link_type, c.link_type);
        EXPECT_EQ(frame.value.bus, c.bus);
        EXPECT_EQ(frame.value.rx, c.rx);
        EXPECT_EQ(toHex(frame.value.data), test_support::toHex(test_support::fromHex(c.packet)));
    }
}

void expect_no_frames(LineParser parser, std::initializer_list<const char*> lines,
                      NumberBase base = NumberBase::hex) {
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const auto frame = parser(line, base);
        EXPECT_FALSE(frame) << "recognised as " << frame.value;
    }
}

constexpr auto Can = LinkTypes::CanSocketCan;
constexpr auto none = std::nullopt;

TEST(CanLine, EncodesIdentifierDlcAndData) {
    expect_frames(can_line, {
        {"   0.010000 1  123  Rx   d 8 01 02 03 04 05 06 07 08", Can, "1", true,
         "00000123 08000000 0102030405060708"},
        {"\t0.010000\t1 \t123\tRx\t d\t8 01\t02 03 04 05 06 07 08", Can, "1", true,
         "00000123 08000000 0102030405060708"},
        {"0.1 1 123 Tx d 2 01 02", Can, "1", false, "00000123 02000000 0102"},
        {"0.1 1 123 Rx 2 01 02", Can, "1", true, "00000123 02000000 0102"},  // without "d"
        {"0.1 1 123 Rx D 2 01 02", Can, "1", true, "00000123 02000000 0102"},
        {"0.1 1 123 Rx d 0", Can, "1", true, "00000123 00000000"},
        {"0.1 1 1FFF Rx d 0", Can, "1", true, "00001FFF 00000000"},
        {"0.1 1 2000 Rx d 0", Can, "1", true, "80002000 00000000"},  // too wide for 11 bits
        {"0.1 1 1fffffff Rx d 0", Can, "1", true, "9FFFFFFF 00000000"},
        {"0.1 1 0FF Rx d 1 0ff", Can, "1", true, "000000FF 01000000 FF"},  // leading zeros
        {"0.1 01 123 Rx d 0", Can, "01", true, "00000123 00000000"},
        {"0.1 1 123 Rx d 1 AA  trailing comment", Can, "1", true, "00000123 01000000 AA"},
    });
}

TEST(CanLine, ExtendedMarkerMakesAnExtendedFrameWhateverTheValue) {
    expect_frames(can_line, {
        {"0.1 1 123x Rx d 0", Can, "1", true, "80000123 00000000"},
        {"0.1 1 7FFx Rx d 0", Can, "1", true, "800007FF 00000000"},
        {"0.1 1 0x Rx d 0", Can, "1", true, "80000000 00000000"},
        {"0.1 1 123456x Rx d 8 01 02 03 04 05 06 07 08", Can, "1", true,
         "80123456 08000000 0102030405060708"},
        {"0.1 1 1FFFFFFFx Rx d 0", Can, "1", true, "9FFFFFFF 00000000"},
    });
}

TEST(CanLine, DirectionWordInAnyCase) {
    expect_frames(can_line, {
        {"0.1 1 1 Tx 0", Can, "1", false, "00000001 00000000"},
        {"0.1 1 1 TX 0", Can, "1", false, "00000001 00000000"},
        {"0.1 1 1 tx 0", Can, "1", false, "00000001 00000000"},
        {"0.1 1 1 RX 0", Can, "1", true, "00000001 00000000"},
        {"0.1 1 1 rX 0", Can, "1", true, "00000001 00000000"},
    });
}

TEST(CanLine, DlcsOfNineToFifteenCarryEightBytes) {
    // The length byte is the DLC, and zero bytes follow the 8 data bytes up to it.
    expect_frames(can_line, {
        {"0.1 1 123 Rx d D 55 AA 01 02 03 04 05 06", Can, "1", true,
         "00000123 0D000000 55AA010203040506 0000000000"},
        {"0.1 1 123 Rx d 9 01 02 03 04 05 06 07 08", Can, "1", true, "00000123 09000000 0102030405060708 00"},
        {"0.1 1 123 Rx d a 01 02 03 04 05 06 07 08", Can, "1", true,
         "00000123 0A000000 0102030405060708 0000"},
        {"0.1 1 123 Tx d F 01 02 03 04 05 06 07 08", Can, "1", false,
         "00000123 0F000000 0102030405060708 00000000000000"},
        {"0.1 1 123 Rx d 0C 01 02 03 04 05 06 07 08 09 0A 0B 0C", Can, "1", true,
         "00000123 0C000000 0102030405060708 00000000"},  // bytes after the eighth are not data
        {"0.1 1 123 Rx d 8 01 02 03 04 05 06 07 08 09", Can, "1", true, "00000123 08000000 0102030405060708"},
    });
    expect_no_frames(can_line, {
        "0.1 1 123 Rx d D 01 02 03 04 05 06 07",  // fewer than 8 bytes
        "0.1 1 123 Rx d 10 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10",  // a DLC has one digit
        "0.1 1 123 Rx d 12 00 01 02 03 04 05 06 07 08 09 0A 0B",
    });
}

TEST(CanLine, RemoteFrames) {
    // The remote flag in the identifier word, the DLC or 0, as many zero bytes.
    expect_frames(can_line, {
        {"2.510001 2 100 Tx r", Can, "2", false, "40000100 00000000"},
        {"2.584921 4 300 Rx r 8 Length = 1704000 BitCount = 145 ID = 88888888x", Can, "4", true,
         "40000300 08000000 0000000000000000"},
        {"0.110764 1  1CD04CA8x       Rx   r 1 ", Can, "1", true, "DCD04CA8 01000000 00"},
        {"0.1 1 7FFx Rx r 0", Can, "1", true, "C00007FF 00000000"},
        {"0.1 1 123 Tx R 3", Can, "1", false, "40000123 03000000 000000"},
        {"0.1 1 123 Rx r F", Can, "1", true, "40000123 0F000000 000000000000000000000000000000"},
        {"0.1 1 123 Rx r   ", Can, "1", true, "40000123 00000000"},
        {"0.1 1 123 Rx r BitCount = 44", Can, "1", true, "40000123 00000000"},  // no DLC stands there
    });
    expect_no_frames(can_line, {
        "0.1 1 123 Rx r 10",   // a DLC has one digit
        "0.1 1 123 Rx r 100",  // wider than 8 bits
        "0.1 1 123 Rx r8",
        "0.1 1 123 Rx rr 3",
        "0.1 1 123 r 3",       // no direction
    });
}

// A SocketCAN error frame: the error flag as identifier word, length 8, zeros.
constexpr const char* error_frame = "20000000 08000000 0000000000000000";

TEST(CanLine, ErrorFrames) {
    expect_frames(can_line, {
        {"0.044560 1  ErrorFrame", Can, "1", none, error_frame},
        {"0.1 2 ErrorFrame ECC: 10100010", Can, "2", none, error_frame},
        {"0.1 02\terrorframe", Can, "02", none, error_frame},
    });
    expect_no_frames(can_line, {
        "0.1 1 ErrorFrames",
        "0.1 ErrorFrame",           // no channel
        "0.1 1ErrorFrame",
        "0.1 1 Rx ErrorFrame",
    });
}

TEST(CanFdLine, ErrorFrames) {
    expect_frames(canfd_line, {
        {"0.1 CANFD 3 Rx ErrorFrame", Can, "3", true, error_frame},
        {"0.1 CANFD 3 Tx ErrorFrame Not Acknowledge error, dominant error flag fffe c7 31ca Arb. 556 44 0 f 3 Data 82 0",
         Can, "3", false, error_frame},
        {"0.1 canfd 1 RX ERRORFRAME", Can, "1", true, error_frame},
    });
    expect_no_frames(canfd_line, {
        "0.1 CANFD 3 ErrorFrame",   // no direction
        "0.1 CANFD 3 Rx ErrorFrames",
    });
}

TEST(CanLine, MalformedLinesAreNoFrames) {
    expect_no_frames(can_line, {
        "0.1 1 123X Rx d 0",         // upper-case marker
        "0.1 1 123 Rx d8 01",         // no blank after "d"
        "0.1 1 123 Rx d 3 01 02",     // fewer bytes than the DLC
        "0.1 1 123 Rxd 0",            // no blank after the direction
        "0.1 1 123 Up d 0",           // no direction
        "0.11 123 Rx d 0",            // no blank after the time
        "1 123 Rx d 0",               // no time
        "0.1 1 123 Rx d 1 0102",      // a byte wider than 8 bits
        "0.1 1 123 Rx d 1 100",
        "0.1 1 123 Rx d 256",         // a DLC wider than 8 bits
        "0.1 1 20000000x Rx d 0",     // above the 29 bits of an extended identifier
        "0.1 1 FFFFFFFF Rx d 0",
        "0.1 1 100000000 Rx d 0",     // wider than 32 bits
        "",
        "   ",
        "Start of measurement",
    });
}

TEST(CanFdLine, EncodesLengthAndFlags) {
    expect_frames(canfd_line, {
        {"0.1 CANFD 1 Rx 1A3 MyMsg_1 1 0 8 8 00 01 02 03 04 05 06 07", Can, "1", true,
         "000001A3 08050000 0001020304050607"},
        {"0.1 CANFD 1 Rx 1A3 1 0 8 8 00 01 02 03 04 05 06 07", Can, "1", true,
         "000001A3 08050000 0001020304050607"},
        {"0.1 CANFD 1 Rx 1A3 0 1 0 0", Can, "1", true, "000001A3 00060000"},
        {"0.1 CANFD 1 Tx 1A3 1 1 0 0", Can, "1", false, "000001A3 00070000"},
        {"0.1 CANFD 1 Tx 1A3 0 0 0 0", Can, "1", false, "000001A3 00040000"},
        {"0.1 canfd 3 rx 2ED347x 1 0 7 7 98 73 4C 8F FB 43 F8  0 0 3000 0 0 0 0 0", Can, "3", true,
         "802ED347 07050000 98734C8FFB43F8"},
        {"0.1 CANFD 2 Rx 7FFx 0 0 0 0", Can, "2", true, "800007FF 00040000"},
        {"0.1 CANFD 2 Rx 2000 0 0 0 0", Can, "2", true, "80002000 00040000"},
        // The DLC code is read but the length counts the bytes.
        {"0.1 CANFD 1 Rx 1 0 0 b 2 AA BB", Can, "1", true, "00000001 02040000 AABB"},
    });
}

// The eight columns behind the data of a CAN FD line from a measurement
// tool, around their flags word.
std::string columns(const char* flags) {
    return std::string(" 140000 73 ") + flags + " 7a60 46500250 460a0250 20011736 20010205";
}

TEST(CanFdLine, FlagsWordDecidesFrameKindAndFlags) {
    const std::string data = " 01 02 03 04 05 06 07 08";
    const std::string lines[] = {
        "30.300981 CANFD 3 Tx 50005x 0 0 5 0" + columns("200050"),   // classic remote frame, DLC 5
        "0.1 CANFD 1 Rx 123 0 0 8 8" + data + columns("0"),          // classic data frame
        "0.1 CANFD 1 Rx 123 0 0 8 8" + data + columns("1000"),       // FD frame
        "0.1 CANFD 1 Rx 123 0 0 8 8" + data + columns("3000"),       // with BRS
        "0.1 CANFD 1 Rx 123 0 0 8 8" + data + columns("5000"),       // with ESI
        "0.1 CANFD 1 Rx 123 1 1 8 8" + data + columns("1000"),       // the word wins over the columns
        "0.1 CANFD 1 Rx 123 0 0 9 12" + data + " 09 0A 0B 0C" + columns("0"),  // over 8 bytes: FD
        "0.1 CANFD 1 Tx 123 0 0 8 8" + data + columns("2000"),       // BRS without EDL, as the word says
        "0.1 CANFD 1 Rx 123 0 0 0 0" + columns("1010"),              // remote bit with EDL, as the word says
        "0.1 CANFD 1 Rx 123 0 0 8 8" + data + "\t0 0 7000 0 0 0 0 0\t ",
    };
    expect_frames(canfd_line, {
        {lines[0].c_str(), Can, "3", false, "C0050005 00000000"},
        {lines[1].c_str(), Can, "1", true, "00000123 08000000 0102030405060708"},
        {lines[2].c_str(), Can, "1", true, "00000123 08040000 0102030405060708"},
        {lines[3].c_str(), Can, "1", true, "00000123 08050000 0102030405060708"},
        {lines[4].c_str(), Can, "1", true, "00000123 08060000 0102030405060708"},
        {lines[5].c_str(), Can, "1", true, "00000123 08040000 0102030405060708"},
        {lines[6].c_str(), Can, "1", true, "00000123 0C040000 0102030405060708090A0B0C"},
        {lines[7].c_str(), Can, "1", false, "00000123 08010000 0102030405060708"},
        {lines[8].c_str(), Can, "1", true, "40000123 00040000"},
        {lines[9].c_str(), Can, "1", true, "00000123 08070000 0102030405060708"},
    });
}

TEST(CanFdLine, WithoutExactlyEightColumnsEveryLineIsAnFdDataFrame) {
    // Hand-edited lines: the BRS and ESI columns give the flags.
    expect_frames(canfd_line, {
        {"0.1 CANFD 1 Rx 123 1 0 4 4 01 02 03 04", Can, "1", true, "00000123 04050000 01020304"},
        {"0.1 CANFD 1 Rx 123 1 0 4 4 01 02 03 04 0 0 0", Can, "1", true, "00000123 04050000 01020304"},
        {"0.1 CANFD 1 Rx 123 0 1 4 4 01 02 03 04 0 0 0 0 0 0 0", Can, "1", true, "00000123 04060000 01020304"},
        {"0.1 CANFD 1 Rx 123 0 0 4 4 01 02 03 04 0 0 0 0 0 0 0 0 0", Can, "1", true,
         "00000123 04040000 01020304"},  // nine columns
        {"0.1 CANFD 1 Rx 123 0 0 4 4 01 02 03 04 0 0 0 0 0 0 0 x", Can, "1", true,
         "00000123 04040000 01020304"},
        {"0.1 CANFD 1 Rx 123 0 0 4 4 01 02 03 04 0 0 0 0 0 0 0 100000000", Can, "1", true,
         "00000123 04040000 01020304"},  // wider than 32 bits
        {"0.1 CANFD 1 Rx 123 0 0 4 4 01 02 03 04 0 0 0x10 0 0 0 0 0", Can, "1", true,
         "00000123 04040000 01020304"},
        {"0.1 CANFD 1 Rx 123 1 0 4 4 01 02 03 04 0 1a 1000 0 0 0 0 0", Can, "1", true,
         "00000123 04050000 01020304"},  // a length in bits is decimal
        {"0.1 CANFD 1 Rx 123 1 0 4 4 01 02 03 04 4294967296 0 1000 0 0 0 0 0", Can, "1", true,
         "00000123 04050000 01020304"},
    });
    // The largest values that the columns hold still make them the eight.
    expect_frames(canfd_line, {
        {"0.1 CANFD 1 Rx 123 1 0 4 4 01 02 03 04 4294967295 0 1000 0 0 0 0 0", Can, "1", true,
         "00000123 04040000 01020304"},
        {"0.1 CANFD 1 Rx 123 1 0 4 4 01 02 03 04 0 0 1000 0 0 0 0 000FFFFFFFF", Can, "1", true,
         "00000123 04040000 01020304"},
    });
}

TEST(CanFdLine, SixtyFourBytesAtMost) {
    std::string bytes;
    std::string hex;
    for (int i = 0; i < 64; ++i) {
        bytes += " 5A";
        hex += "5a";
    }
    const auto frame = canfd_line("0.1 CANFD 1 Rx 1 0 0 f 64" + bytes);
    ASSERT_TRUE(frame);
    EXPECT_EQ(toHex(frame.value.data), "0000000140040000" + hex);
    EXPECT_FALSE(canfd_line("0.1 CANFD 1 Rx 1 0 0 f 65" + bytes + " 5A"));
}

TEST(CanFdLine, MalformedLinesAreNoFrames) {
    expect_no_frames(canfd_line, {
        "0.1 CANFD 1 Rx 1A3 1Msg 1 0 8 8 00 01 02 03 04 05 06 07",  // name starting with a digit
        "0.1 CANFD 1 Rx 1A3 1 0 8 8 00 01 02",                       // bytes missing
        "0.1 CANFD 1 Rx 20000000x 0 0 0 0",                          // identifier above 29 bits
        "0.1 CANFD 1 Rx 1 0 0 0 4294967295 00",                      // huge count, little text
        "0.1 CANFD 1 Rx 1 0 0 0 4294967296",                         // count wider than 32 bits
        "0.1 CANFD 1 Rx 1 256 0 0 0",                                // BRS wider than 8 bits
        "0.1 CANFD1 Rx 1 0 0 0 0",
    });
}

TEST(FrameLine, DecimalTraceWritesIdentifiersDlcsAndDataInDecimal) {
    constexpr auto Lin = LinkTypes::Lin;
    const std::string fd_line = "0.1 CANFD 1 Rx 419 1 0 9 12 0 1 2 3 4 5 6 7 8 9 10 255" + columns("3000");
    expect_frames(frame_line, {
        {"0.1 1 291 Rx d 2 1 255", Can, "1", true, "00000123 02000000 01FF"},
        {"0.1 1 449713415x Tx d 1 16", Can, "1", false, "9ACE1507 01000000 10"},
        {"0.1 1 8192 Rx d 0", Can, "1", true, "80002000 00000000"},
        {"0.1 1 291 Rx d 13 1 2 3 4 5 6 7 8", Can, "1", true, "00000123 0D000000 0102030405060708 0000000000"},
        {"0.1 1 291 Rx 3 010 020 030", Can, "1", true, "00000123 03000000 0A141E"},
        {"0.1 1 291 Tx r 12", Can, "1", false, "40000123 0C000000 000000000000000000000000"},
        {"0.1 1 ErrorFrame", Can, "1", none, "20000000 08000000 0000000000000000"},
        {"0.1 CANFD 1 Rx 419 1 0 9 12 0 1 2 3 4 5 6 7 8 9 10 255", Can, "1", true,
         "000001A3 0C050000 000102030405060708090AFF"},
        {fd_line.c_str(), Can, "1", true, "000001A3 0C050000 000102030405060708090AFF"},
        {"0.1 CANFD 1 Rx 419 0 0 b 0", Can, "1", true, "000001A3 00040000"},  // the DLC code in either base
        {"0.1 L1 18 Rx 2 170 187 checksum = 85", Lin, "l1", true, "01000000 21125500 AABB"},
        // Ethernet payloads and FlexRay lines stay hexadecimal.
        {"0.1 ETH 1 Rx 3:AABBCC", LinkTypes::Ethernet, "1", true, "AABBCC"},
        {" 2.5 Fr RMSG 0 0 1 1 123 3F Rx 0 0 5 6 5A5 name 2 0 0A 0B", LinkTypes::Flexray, "fr", true,
         "0100 2123 03697F 0A0B"},
    },
                  NumberBase::dec);
    expect_no_frames(frame_line, {
        "0.1 1 1A3 Rx d 0",        // hexadecimal digits
        "0.1 1 291 Rx d 2 1 FF",
        "0.1 1 291 Rx d 1 256",    // a byte wider than 8 bits
        "0.1 1 291 Rx d 16 1 2 3 4 5 6 7 8",  // a DLC above 15
        "0.1 1 291 Rx r 16",
        "0.1 CANFD 1 Rx 1A3 0 0 0 0",
        "0.1 L1 256 Rx 0 checksum = 0",
    },
                     NumberBase::dec);
}

TEST(LinLine, EncodesHeaderAndData) {
    constexpr auto Lin = LinkTypes::Lin;
    expect_frames(lin_line, {
        {"0.1 L1 12 Rx 2 AA BB checksum = 85", Lin, "l1", true, "01000000 21125500 AABB"},
        {"0.1 L1 12 Rx d 2 AA BB checksum = 85", Lin, "l1", true, "01000000 21125500 AABB"},
        {"0.1 l1 12 Tx 2 AA BB checksum = 85", Lin, "l1", false, "01000000 21125500 AABB"},
        {"0.1 L1 12 Rx 2 AA BB checksum = 8C", Lin, "l1", true, "01000000 21120800 AABB"},  // decimal only
        {"0.1 Li 12 Rx 2 AA BB checksum = 85", Lin, "li", true, "01000000 21125500 AABB"},
        {"0.1 L12 3Cx Rx 0 checksum = 255", Lin, "l12", true, "01000000 013CFF00"},
        {"0.1 L1 FF Rx 15 0 1 2 3 4 5 6 7 8 9 A B C D E CHECKSUM   =   0", Lin, "l1", true,
         "01000000 F1FF0000 000102030405060708090A0B0C0D0E"},
    });
}

TEST(LinLine, MalformedLinesAreNoFrames) {
    expect_no_frames(lin_line, {
        "0.1 L1 12 Rx 2 AA BB checksum = A5",   // checksum in hexadecimal
        "0.1 L1 12 Rx 2 AA BB checksum=85",     // no blanks around "="
        "0.1 L1 12 Rx 2 AA BB",                 // no checksum
        "0.1 L1 12 Rx 2 AA checksum = 85",      // a byte missing
        "0.1 L1 100 Rx 0 checksum = 0",         // identifier wider than 8 bits
        "0.1 L1 12 Rx 16 0 1 2 3 4 5 6 7 8 9 A B C D E F checksum = 0",  // DLC above 15
        "0.1 L1 12 Rx 0 checksum = 256",
        "0.1 L 12 Rx 0 checksum = 0",
        "0.1 Lx 12 Rx 0 checksum = 0",
    });
}

// The fields of a FlexRay line, in line order, around the ones the tests vary.
std::string flexray(const std::string& channel, const std::string& id, const std::string& cycle,
                    const std::string& flags, const std::string& crc, const std::string& name,
                    const std::string& length, const std::string& payload_and_trailer) {
    return " 2.5 Fr RMSG 0 0 1 " + channel + " " + id + " " + cycle + " Rx 0 " + flags + " 5 6 " + crc + " " +
           name + " " + length + " 0" + payload_and_trailer;
}

TEST(FlexrayLine, EncodesFrameHeader) {
    constexpr auto Fr = LinkTypes::Flexray;
    const std::string payload = " 01 02 03 04 05 06 07 08";
    const std::string lines[] = {
        flexray("1", "123", "3F", "0", "5A5", "name", "8", payload),
        flexray("2", "123", "3F", "1", "5A5", "name", "8", payload),
        flexray("1", "123", "3F", "1C", "5A5", "x1", "8", payload),
        flexray("1", "123", "3F", "0", "FFF", "name", "8", payload),  // the CRC is cut to 11 bits
        flexray("1", "7FF", "0", "0", "0", "name", "3", " 01 02 03"),  // odd length: whole words only
        flexray("1", "123", "3F", "0", "5A5", "name", "8", payload + " 1E 1 7 and more"),
        flexray("1", "123", "3F", "0", "5A5", "name", "0", ""),
    };
    expect_frames(flexray_line, {
        {lines[0].c_str(), Fr, "fr", true, "0100 2123 09697F 0102030405060708"},
        {lines[1].c_str(), Fr, "fr", true, "8100 0123 09697F 0102030405060708"},
        {lines[2].c_str(), Fr, "fr", true, "0100 7923 09697F 0102030405060708"},
        {lines[3].c_str(), Fr, "fr", true, "0100 2123 09FFFF 0102030405060708"},
        {lines[4].c_str(), Fr, "fr", true, "0100 27FF 020000 010203"},
        {lines[5].c_str(), Fr, "fr", true, "0100 2123 09697F 0102030405060708"},
        {lines[6].c_str(), Fr, "fr", true, "0100 2123 01697F"},
    });
}

TEST(FlexrayLine, ValuesBeyondTheirHeaderFieldsAreNoFrames) {
    const std::string lines[] = {
        flexray("1", "800", "3F", "0", "5A5", "name", "0", ""),          // identifier above 11 bits
        flexray("1", "123", "40", "0", "5A5", "name", "0", ""),          // cycle above 63
        flexray("1", "123", "3F", "0", "5A5", "name", "FF", " 00"),      // length above 254
        flexray("1", "123", "3F", "0", "5A5", "9name", "0", ""),         // name must start with a letter
        flexray("1", "123", "3F", "0", "5A5", "name", "2", " 01"),       // a byte missing
        flexray("1", "123", "3F", "0", "5A5", "name", "0", " 123456789"),  // trailer wider than 32 bits
        flexray("1", "123", "3F", "0", "5A5", "name", "0", " 1 1 4294967296"),
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(flexray_line(line));
    }
}

TEST(EthLine, DecodesHexText) {
    constexpr auto Eth = LinkTypes::Ethernet;
    expect_frames(eth_line, {
        {"0.1 ETH 1 Rx 3:AABBCC", Eth, "1", true, "AABBCC"},
        {"0.1 ETH 1 Rx 3 : aabbcc", Eth, "1", true, "AABBCC"},
        {"0.1 eth 2 Tx 0:", Eth, "2", false, ""},
        {"0.1 ETH 1 Rx 2:AABB and a comment", Eth, "1", true, "AABB"},
        {"0.1 ETH 1 Rx 1:AABB", Eth, "1", true, "AA"},  // only the counted characters
    });
}

TEST(EthLine, MalformedLinesAreNoFrames) {
    expect_no_frames(eth_line, {
        "0.1 ETH 1 Rx 4:AABBCC",        // text shorter than the length
        "0.1 ETH 1 Rx 2:AAGG",          // not hexadecimal
        "0.1 ETH 1 Rx 2:AA BB",
        "0.1 ETH 1 Rx FFFFFFFF:AA",      // a huge length costs nothing
        "0.1 ETH 1 Rx 100000000:AA",     // wider than 32 bits
        "0.1 ETH 1 Rx 2 AABB",          // no colon
    });
}

TEST(FrameLine, TimeNumberForms) {
    // The frame kind does not depend on how the time is written.
    for (const char* time : {"0", "-1.5", "+1.5", "1E3", "1e-3", "1.", ".5", "nan", "INF", "-inf", "1.5e+2"}) {
        SCOPED_TRACE(time);
        EXPECT_TRUE(frame_line(std::string(time) + " 1 123 Rx d 0"));
    }
    for (const char* time : {"2e", "2e+", ".", "-", "infinity", "e5", "1.5.5", "0x10"}) {
        SCOPED_TRACE(time);
        EXPECT_FALSE(frame_line(std::string(time) + " 1 123 Rx d 0"));
    }
}

// The five kinds in the order in which frame_line tries them.
constexpr LineParser kinds[] = {eth_line, can_line, canfd_line, lin_line, flexray_line};

TEST(FrameLine, EachKindTakesOnlyItsOwnLines) {
    struct Case {
        const char* line;
        LineParser kind;  // the one kind that takes the line
    };
    const Case cases[] = {
        {"0.1 ETH 1 Rx 3:AABBCC", eth_line},
        {"0.1 1 123 Rx d 2 01 02", can_line},
        {"0.1 1 ErrorFrame", can_line},
        {"0.1 1 E Rx d 0", can_line},  // identifier 0xE, not "ETH"
        {"0.1 1 FF Rx d 0", can_line},
        {"0.1 CANFD 1 Rx 1A3 1 0 1 1 AA", canfd_line},
        {"0.1 CANFD 1 Rx ErrorFrame", canfd_line},
        {"0.1 L1 12 Rx 2 AA BB checksum = 85", lin_line},
        {"0.1 Li 12 Rx 0 checksum = 0", lin_line},
        {" 2.5 Fr RMSG 0 0 1 1 123 3F Rx 0 0 5 6 5A5 name 2 0 0A 0B", flexray_line},
    };
    for (const Case& c : cases) {
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            SCOPED_TRACE(std::string(c.line) + ", kind " + std::to_string(k));
            EXPECT_EQ(static_cast<bool>(kinds[k](c.line, NumberBase::hex)), kinds[k] == c.kind);
        }
    }
}

// What frame_line must give: the kinds tried in order, each from the start
// of the line; the first that does not give a no-match decides.
Parsed<Frame> kinds_in_order(std::string_view line, NumberBase base) {
    for (const LineParser kind : kinds) {
        auto frame = kind(line, base);
        if (frame.outcome != Outcome::no_match) return frame;
    }
    return {Outcome::no_match, {}, Frame{}};
}

TEST(FrameLine, GivesWhatTheKindsGiveInOrder) {
    const std::string fd_columns = "0.1 CANFD 1 Rx 123 0 0 8 8 01 02 03 04 05 06 07 08" + columns("3000");
    const std::string flexray_frame = flexray("1", "123", "3F", "0", "5A5", "name", "2", " 01 02 1E 1 7");
    const std::string lines[] = {
        // A line of each kind, in both bases' forms.
        "0.1 ETH 1 Rx 3:AABBCC",
        "0.1 eth 2 Tx 0:",
        "   0.010000 1  123  Rx   d 8 01 02 03 04 05 06 07 08",
        "0.1 1 291 Rx d 2 1 255",
        "0.1 1 123x Tx r 3",
        "0.1 1 ErrorFrame",
        "0.1 CANFD 1 Rx 1A3 MyMsg_1 1 0 8 8 00 01 02 03 04 05 06 07",
        "0.1 CANFD 1 Rx 419 1 0 9 12 0 1 2 3 4 5 6 7 8 9 10 255",
        fd_columns,
        "0.1 CANFD 3 Tx ErrorFrame",
        "0.1 L1 12 Rx 2 AA BB checksum = 85",
        "0.1 L1 18 Rx 2 170 187 checksum = 85",
        "0.1 li 12 Rx 0 checksum = 0 trailing",
        flexray_frame,
        // Near misses: one field away from a line of some kind.
        "0.1 ETH 1 Rx 4:AABBCC",
        "0.1 ETH 1 Rx 2 AABB",
        "0.1 1 123X Rx d 0",
        "0.1 1 123 Rx d 3 01 02",
        "0.1 1 123 Rx d8 01",
        "0.1 CANFD1 Rx 1 0 0 0 0",
        "0.1 CANFD 1 Rx 1A3 1Msg 1 0 8 8 00 01 02 03 04 05 06 07",
        "0.1 L 12 Rx 0 checksum = 0",
        "0.1 L1 12 Rx 2 AA BB checksum = A5",
        "0.1 L1 12 Rx 2 AA BB checksum = 8C",
        flexray("1", "123", "3F", "0", "5A5", "9name", "0", ""),
        "0.11 123 Rx d 0",
        // Values too wide for their fields, which end the line for every kind.
        "0.1 1 123 Rx d 1 100",
        "0.1 1 100000000 Rx d 0",
        "0.1 ETH 1 Rx 100000000:AA",
        "0.1 CANFD 1 Rx 1 256 0 0 0",
        "0.1 L1 12 Rx 0 checksum = 256",
        flexray("1", "123", "3F", "0", "5A5", "name", "0", " 123456789"),
        // Lines that several kinds can begin to read: a letter that starts
        // a keyword and is also a hexadecimal digit, a kind's keyword that
        // begins another's, a time that swallows what follows it.
        "0.1 1 E Rx d 0",
        "0.1 1 ETH 1 Rx 3:AABBCC",
        "0.1 E 1 Rx 0:",
        "0.1 1 CANFD 1 Rx 1 0 0 0 0",
        "0.1 CAN 1 Rx 1 0 0 0 0",
        "0.1 C 1 Rx 1 0 0 0 0",
        "0.1 LIN 1 12 Rx 0 checksum = 0",
        "0.1 L1 FR RMSG",
        "0.1 FR 1 123 Rx d 0",
        "0.1 1 FR RMSG 0 0 1 1 123 3F Rx 0 0 5 6 5A5 name 0 0",
        "1.0ETH 1 Rx 1:AA",
        "1e3 1 123 Rx d 0",
        "1e 1 123 Rx d 0",
        "2e+ ETH 1 Rx 0:",
        "nan L1 12 Rx 0 checksum = 0",
        "-inf CANFD 1 Rx 1 0 0 0 0",
        "infinity 1 123 Rx d 0",
        "1 2 3 Rx d 0",
        // Lines of other kinds, and none.
        "CAN Kanal 1: Engine",
        "//BusMapping: LIN 1 = Doors",
        "date Mon Sep 30 10:24:41.417 am 2019",
        "base hex timestamps absolute",
        "Begin Triggerblock Mon Sep 30 10:24:41.417 am 2019",
        "0.1 Start of measurement",
        "0.1 1 Statistic: D 0 R 0 XD 0 XR 0 E 0 O 0 B 0.00%",
        "",
        "   ",
        "0.1",
        "0.1 ",
    };
    for (const NumberBase base : {NumberBase::hex, NumberBase::dec}) {
        for (const std::string& line : lines) {
            SCOPED_TRACE(line + (base == NumberBase::hex ? " (hex)" : " (dec)"));
            const auto expected = kinds_in_order(line, base);
            const auto frame = frame_line(line, base);
            EXPECT_EQ(frame.outcome, expected.outcome);
            if (!expected) continue;
            EXPECT_EQ(frame.value, expected.value);
            EXPECT_EQ(frame.rest.data(), expected.rest.data());
            EXPECT_EQ(frame.rest.size(), expected.rest.size());
        }
    }
}

}  // namespace
