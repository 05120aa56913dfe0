// The time of a frame line in microseconds since the epoch, from its decimal
// text and the start time of the last date line.
#include "parser/primitives.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using scrivel::parser::time_number;

// The value that a time above the 64-bit microsecond range is expected to saturate to.
constexpr std::uint64_t saturated = std::numeric_limits<std::uint64_t>::max();

// Parses the text, expects a match that uses it all, then adds the start converted from seconds to
// microseconds; for example "1.5" with start 1569839081 gives 1569839081000000 + 1500000 =
// 1569839082500000.
std::uint64_t epoch_us(const char* text, std::int64_t start_seconds) {
    const auto time = time_number(text);
    EXPECT_TRUE(time) << text;
    EXPECT_TRUE(time.rest.empty()) << text;
    return time.value.epoch_microseconds(start_seconds * 1000000);
}

// The expected values are exact decimal results, not floating-point ones. Leading zeros, a sign,
// exponents and a lone decimal point are all accepted. 18446744073709.551615 is 2^64 - 1
// microseconds, so 18446744073709.551616 is the first value that saturates.
TEST(TimeNumber, MicrosecondsAreExact) {
    struct Case {
        const char* text;
        std::int64_t start;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"1.5", 0, 1500000},
        {"1.5", 1569839081, 1569839082500000},
        {"0.000249", 0, 249},  // 248 in double arithmetic
        {"0.000249", 1700000000, 1700000000000249},
        {"0.000683", 1700000000, 1700000000000683},
        {"1.0433400", 1700000000, 1700000001043340},
        {"0.0000009", 0, 0},  // below a microsecond, truncated
        {"2.9999999", 0, 2999999},
        {".5", 0, 500000},
        {"5.", 0, 5000000},
        {"+1.5", 0, 1500000},
        {"1E3", 0, 1000000000},
        {"1.5e+2", 0, 150000000},
        {"15e-7", 0, 1},
        {"000000000000000000000000000001.5", 0, 1500000},
        {"0.0000010000000000000000000000000001", 0, 1},
        {"0e999999999999999999999", 0, 0},
        {"18446744073709.551615", 0, 18446744073709551615u},  // the largest value, exactly
        {"18446744073709.551614", 0, 18446744073709551614u},
        {"18446744073709.551616", 0, saturated},
        {"1e13", 1000000, 10000001000000000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(epoch_us(c.text, c.start), c.expected);
    }
}

// Sums below zero clamp to 0 and sums above 64 bits saturate. NaN of either sign gives 0, and
// infinities follow their sign. Starts may be negative: "-1.5" with start 10 gives 10000000 -
// 1500000 = 8500000, and "1.5" with start -1 gives -1000000 + 1500000 = 500000.
TEST(TimeNumber, NegativeSumsGiveZeroAndOversizedOnesSaturate) {
    struct Case {
        const char* text;
        std::int64_t start;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"-1.5", 0, 0},
        {"-1.5", 10, 8500000},
        {"-0.0000005", 1, 999999},  // 999999.5 truncated toward zero
        {"-0.0000005", 0, 0},
        {"-0", 5, 5000000},
        {"1.5", -1, 500000},        // a date before the epoch
        {"0.5", -1, 0},
        {"0", -62135596800, 0},     // the year 1
        {"1e20", 0, saturated},
        {"1e999999999999999999999", 0, saturated},
        {"-1e20", 1700000000, 0},
        {"1e-999999999999999999999", 5, 5000000},
        {"18446744073709", 1, saturated},  // the sum overflows 64 bits
        {"nan", 1700000000, 0},
        {"NaN", 0, 0},
        {"-nan", 0, 0},
        {"inf", 0, saturated},
        {"Inf", -100, saturated},
        {"-inf", 1700000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(epoch_us(c.text, c.start), c.expected);
    }
}

// An exponent marker, with or without a sign, that has no digits after it fails the whole number
// instead of ending the match before the marker. Text that starts no number is no_match.
// "infinity" matches only its "inf" and leaves the rest.
TEST(TimeNumber, ExponentMarkerWithoutDigitsIsAFailure) {
    for (const char* text : {"2e", "2e ", "2E+", "2e-x"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(time_number(text).outcome, scrivel::parser::Outcome::failure);
    }
    EXPECT_EQ(time_number("x").outcome, scrivel::parser::Outcome::no_match);
    EXPECT_EQ(time_number("infinity").rest, "inity");
}

}  // namespace
