// The payload bytes of frame lines: hex_u8, data_byte (blanks+ and hex_u8)
// and a payload of several of them, with the forms beside the usual blank
// and two digits that the fast reading of a payload must still get right.
#include "parser/primitives.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using scrivel::parser::data_byte;
using scrivel::parser::hex_u8;
using scrivel::parser::payload;

struct ByteCase {
    const char* text;
    std::optional<std::uint8_t> value;  // none: no match
    const char* rest;
};

template <class Parser>
void expect_bytes(Parser parser, std::initializer_list<ByteCase> cases) {
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto byte = parser(c.text);
        if (!c.value) {
            EXPECT_FALSE(byte) << "read as " << int{byte.value};
            continue;
        }
        ASSERT_TRUE(byte);
        EXPECT_EQ(byte.value, *c.value);
        EXPECT_EQ(byte.rest, c.rest);
    }
}

TEST(HexU8, ReadsTheWholeDigitRunAsEightBits) {
    expect_bytes(hex_u8, {
        {"0FF", 255, ""},
        {"ff", 255, ""},
        {"0000000a5", 0xA5, ""},
        {"7", 7, ""},
        {"00", 0, ""},
        {"a5 b", 0xA5, " b"},
        {"12x", 0x12, "x"},
        {"1 2", 1, " 2"},
        {"100", std::nullopt, ""},  // more than 8 bits
        {"FFF", std::nullopt, ""},
        {"0100", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"g1", std::nullopt, ""},
        {" 1", std::nullopt, ""},
    });
}

TEST(DataByte, BlanksThenHexU8) {
    expect_bytes(data_byte<>, {
        {" 0A", 10, ""},
        {"\t0A", 10, ""},
        {" \t  ff rest", 255, " rest"},
        {" 0FF", 255, ""},
        {" 7 8", 7, " 8"},
        {" 1x", 1, "x"},
        {"0A", std::nullopt, ""},  // no blank in front
        {" ", std::nullopt, ""},
        {" G", std::nullopt, ""},
        {" 100", std::nullopt, ""},
    });
}

TEST(Payload, ReadsEveryFormOfDataByte) {
    struct Case {
        std::uint32_t count;
        const char* text;
        const char* bytes;  // hex; none: no match
        const char* rest;
    };
    const Case cases[] = {
        {3, " 01 02 03", "010203", ""},
        {2, " 01 02 03", "0102", " 03"},
        {3, " 01 0FF 2", "01FF02", ""},        // three digits and one behind the usual two
        {3, " 01  02\t03 x", "010203", " x"},  // other blanks between the bytes
        {2, " aB Cd", "ABCD", ""},
        {1, " 1x", "01", "x"},
        {0, "", "", ""},
        {3, " 01 02", nullptr, ""},            // a byte missing
        {2, " 01 100", nullptr, ""},           // a byte wider than 8 bits
        {2, " 01 0FFF", nullptr, ""},
        {2, " 01,02", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::uint8_t> bytes(c.count);
        const auto read = payload(c.count, bytes.data())(c.text);
        if (!c.bytes) {
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(test_support::toHex(bytes), test_support::toHex(test_support::fromHex(c.bytes)));
        EXPECT_EQ(read.rest, c.rest);
    }
}

}  // namespace
