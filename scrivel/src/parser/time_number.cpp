#include "time_number.h"

#include <algorithm>
#include <limits>

namespace scrivel::parser {

namespace {

constexpr std::uint64_t max_u64 = std::numeric_limits<std::uint64_t>::max();

// v × 10 + digit, or false when that does not fit 64 bits.
bool append_digit(std::uint64_t& v, unsigned digit) {
    if (v > (max_u64 - digit) / 10) return false;
    v = v * 10 + digit;
    return true;
}

}  // namespace

TimeNumber TimeNumber::from_decimal(bool negative, std::string_view integer_digits,
                                    std::string_view fraction_digits, std::int64_t exponent) {
    TimeNumber t;
    t.negative = negative;

    // The usual form, seconds with up to six decimals, needs no more than this.
    if (exponent == 0 && integer_digits.size() <= 12 && fraction_digits.size() <= 6) {
        std::uint64_t us = 0;
        for (const char c : integer_digits) us = us * 10 + static_cast<unsigned>(c - '0');
        std::size_t places = 0;
        for (const char c : fraction_digits) {
            us = us * 10 + static_cast<unsigned>(c - '0');
            ++places;
        }
        for (; places < 6; ++places) us *= 10;
        t.whole_microseconds = us;
        return t;
    }

    const std::size_t total = integer_digits.size() + fraction_digits.size();
    const auto digit_at = [&](std::size_t i) -> unsigned {
        const char c = i < integer_digits.size() ? integer_digits[i] : fraction_digits[i - integer_digits.size()];
        return static_cast<unsigned>(c - '0');
    };
    std::size_t first = 0;
    while (first < total && digit_at(first) == 0) ++first;
    if (first == total) return t;  // zero, whatever the exponent

    // The significant digits D = digits[first, total) stand for D × 10^shift microseconds.
    const auto significant = static_cast<std::int64_t>(total - first);
    const std::int64_t shift = exponent - static_cast<std::int64_t>(fraction_digits.size()) + 6;
    const std::int64_t whole_digits = significant + shift;  // digits left of the microsecond point

    if (whole_digits <= 0) {
        t.below_microsecond = true;
        return t;
    }
    if (whole_digits > 20) {  // 10^20 > 2^64
        t.too_large = true;
        return t;
    }
    std::uint64_t whole = 0;
    for (std::int64_t k = 0; k < whole_digits; ++k) {
        const unsigned digit = k < significant ? digit_at(first + static_cast<std::size_t>(k)) : 0;
        if (!append_digit(whole, digit)) {
            t.too_large = true;
            return t;
        }
    }
    for (std::size_t i = first + static_cast<std::size_t>(whole_digits); i < total; ++i) {
        if (digit_at(i) != 0) {
            t.below_microsecond = true;
            break;
        }
    }
    t.whole_microseconds = whole;
    return t;
}

TimeNumber TimeNumber::from_microseconds(std::int64_t microseconds) {
    TimeNumber t;
    t.negative = microseconds < 0;
    // The magnitude, also of the most negative value, in unsigned arithmetic.
    t.whole_microseconds = t.negative ? 0 - static_cast<std::uint64_t>(microseconds)
                                      : static_cast<std::uint64_t>(microseconds);
    return t;
}

std::optional<std::int64_t> TimeNumber::microseconds() const {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    if (kind == Kind::not_a_number) return std::nullopt;
    const std::int64_t magnitude =
        kind == Kind::infinity || too_large || whole_microseconds > static_cast<std::uint64_t>(largest)
            ? largest
            : static_cast<std::int64_t>(whole_microseconds);
    return negative ? -magnitude : magnitude;
}

std::uint64_t TimeNumber::epoch_microseconds(std::int64_t start_us) const {
    if (kind == Kind::not_a_number) return 0;
    if (kind == Kind::infinity) return negative ? 0 : max_u64;

    if (!negative) {
        if (too_large) return max_u64;
        if (start_us >= 0) {
            const std::uint64_t sum = static_cast<std::uint64_t>(start_us) + whole_microseconds;
            return sum < whole_microseconds ? max_u64 : sum;
        }
        // A start before the epoch: the sum is whole - m plus a fraction below
        // one microsecond, which truncation drops while the sum is not negative.
        const std::uint64_t m = 0 - static_cast<std::uint64_t>(start_us);
        return whole_microseconds >= m ? whole_microseconds - m : 0;
    }
    // A negative time: the sum is m - whole - fraction.
    if (too_large || start_us <= 0) return 0;
    const auto m = static_cast<std::uint64_t>(start_us);
    if (whole_microseconds >= m) return 0;
    const std::uint64_t difference = m - whole_microseconds;
    return below_microsecond ? difference - 1 : difference;
}

bool operator==(const TimeNumber& a, const TimeNumber& b) {
    return a.kind == b.kind && a.negative == b.negative && a.whole_microseconds == b.whole_microseconds &&
           a.too_large == b.too_large && a.below_microsecond == b.below_microsecond;
}

}  // namespace scrivel::parser
