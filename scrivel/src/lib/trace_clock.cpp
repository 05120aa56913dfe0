/*
 * Turns each line's time into microseconds since the epoch, with a running microsecond total while
 * times are relative; set_mode hands the last time over when the mode changes.
 */
#include "trace_clock.h"

#include <limits>

namespace scrivel::lib {

namespace {

// Clamps at the int64 limits instead of overflowing.
std::int64_t saturating_sum(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
    if (b > 0 && a > largest - b) return largest;
    if (b < 0 && a < smallest - b) return smallest;
    return a + b;
}

}  // namespace

void TraceClock::set_mode(parser::TimeMode mode) {
    if (mode_ == parser::TimeMode::absolute && mode == parser::TimeMode::relative) {
        last_us_ = last_absolute_.microseconds().value_or(0);
    } else if (mode_ == parser::TimeMode::relative && mode == parser::TimeMode::absolute) {
        last_absolute_ = parser::TimeNumber::from_microseconds(last_us_);
    }
    mode_ = mode;
}

std::uint64_t TraceClock::relative_line_time(const parser::TimeNumber& delta) {
    // A delta that is not a number leaves the line at the time before it.
    if (const auto us = delta.microseconds()) last_us_ = saturating_sum(last_us_, *us);
    // With last_us_ at 1000000 and a delta of 250 microseconds, the line lies 1000250 microseconds
    // after start_time_.
    return parser::TimeNumber::from_microseconds(last_us_).epoch_microseconds(start_time_);
}

}  // namespace scrivel::lib
