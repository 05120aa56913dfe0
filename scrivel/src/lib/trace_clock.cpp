#include "trace_clock.h"

#include <limits>

namespace scrivel::lib {

namespace {

std::int64_t saturating_sum(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
    if (b > 0 && a > largest - b) return largest;
    if (b < 0 && a < smallest - b) return smallest;
    return a + b;
}

}  // namespace

std::uint64_t TraceClock::line_time(const parser::TimeNumber& time) {
    const auto us = time.microseconds();
    if (mode_ == parser::TimeMode::absolute) {
        if (us) last_us_ = *us;
        return time.epoch_microseconds(start_us_);
    }
    // A delta that is not a number leaves the line at the time before it.
    if (us) last_us_ = saturating_sum(last_us_, *us);
    return parser::TimeNumber::from_microseconds(last_us_).epoch_microseconds(start_us_);
}

}  // namespace scrivel::lib
