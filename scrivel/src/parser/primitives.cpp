/*
 * Holds the two primitives too large to inline: lin_checksum chains keyword and blank parsers
 * through a Sequence, and time_number splits a time into sign, integer digits, fraction digits and
 * a clamped exponent, then lets TimeNumber::from_decimal turn that text into microseconds without
 * floating point.
 */
#include "primitives.h"

namespace scrivel::parser {

Parsed<std::uint8_t> lin_checksum(std::string_view text) {
    Sequence s(text);
    s.take(keyword("checksum"));
    // Blanks are required on both sides of the equals sign, so "checksum=5" stops here as a
    // no-match.
    s.take(blanks1);
    s.take(keyword("="));
    s.take(blanks1);
    // A value above 255, such as "300", is a failure that finish passes on in place of the value.
    const std::uint8_t value = s.take(dec_u8);
    return s.finish(value);
}

namespace {

// Exponents beyond this make every non-zero value too large or too small for
// the microsecond range, so larger ones need not be told apart.
constexpr std::int64_t exponent_limit = 1000000000000;

// The exponent part behind the marker: optional sign and digits.
Parsed<std::int64_t> exponent(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto run = digits(text);
    if (!run) return failure<std::int64_t>();
    std::int64_t value = 0;
    for (const char c : run.value) {
        value = value * 10 + (c - '0');
        // Clamping keeps a long run such as twenty nines from overflowing; the value then stays at
        // the limit.
        if (value > exponent_limit) value = exponent_limit;
    }
    return matched(run.rest, negative ? -value : value);
}

}  // namespace

Parsed<TimeNumber> time_number(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // After the sign only "nan" or "inf", in any case, may begin with a letter; any other letter
    // gives a no-match.
    if (!text.empty() && text::is_letter(text.front())) {
        const bool nan = text::starts_with_ignoring_case(text, "nan");
        if (nan || text::starts_with_ignoring_case(text, "inf")) {
            TimeNumber t;
            t.kind = nan ? TimeNumber::Kind::not_a_number : TimeNumber::Kind::infinity;
            t.negative = negative;
            return matched(text.substr(3), t);
        }
        return no_match<TimeNumber>();
    }

    const std::string_view integer = detail::run(text, detail::DecimalDigit{});
    std::string_view rest = text.substr(integer.size());
    std::string_view fraction;
    if (!rest.empty() && rest.front() == '.') {
        fraction = detail::run(rest.substr(1), detail::DecimalDigit{});
        // Either side of the point may be empty, as in ".5" or "5.", but not both.
        if (integer.empty() && fraction.empty()) return no_match<TimeNumber>();
        rest.remove_prefix(1 + fraction.size());
    } else if (integer.empty()) {
        return no_match<TimeNumber>();
    }

    std::int64_t scale = 0;
    if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        const auto power = exponent(rest.substr(1));
        // A marker without digits, as in "1.5e", fails the whole number instead of leaving the "e"
        // unread.
        if (!power) return failure<TimeNumber>();
        scale = power.value;
        rest = power.rest;
    }
    return matched(rest, TimeNumber::from_decimal(negative, integer, fraction, scale));
}

}  // namespace scrivel::parser
