// The time number at the start of a frame line, kept exactly as written.
//
// Trace times are decimal fractions of a second; a binary floating-point value
// cannot hold most of them, and adding a start date of some 1.7e9 seconds
// leaves it a resolution of about a quarter of a microsecond, so a time such as
// 0.000249 s would come out one microsecond short. The number is therefore
// kept as the decimal text says, to the microsecond, and summed with integers.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace scrivel::parser {

struct TimeNumber {
    enum class Kind : std::uint8_t { finite, not_a_number, infinity };

    Kind kind = Kind::finite;
    bool negative = false;
    // The magnitude in whole microseconds, truncated; valid when !too_large.
    std::uint64_t whole_microseconds = 0;
    // The magnitude in microseconds is 2^64 or more.
    bool too_large = false;
    // The digits below the microsecond are not all zero.
    bool below_microsecond = false;

    // The value (integer digits).(fraction digits) × 10^exponent.
    static TimeNumber from_decimal(bool negative, std::string_view integer_digits,
                                   std::string_view fraction_digits, std::int64_t exponent);

    // The time of a whole number of microseconds.
    static TimeNumber from_microseconds(std::int64_t microseconds);

    // This time plus start_microseconds, in microseconds since the epoch,
    // truncated toward zero. A sum below zero and NaN give 0; a sum of 2^64 or
    // more gives the largest value.
    std::uint64_t epoch_microseconds(std::int64_t start_microseconds) const;

    // This time in whole microseconds, truncated toward zero and held to what
    // 64 signed bits can hold; none for NaN.
    std::optional<std::int64_t> microseconds() const;
};

bool operator==(const TimeNumber& a, const TimeNumber& b);
std::ostream& operator<<(std::ostream& out, const TimeNumber& time);

}  // namespace scrivel::parser
