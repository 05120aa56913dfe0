#include "primitives.h"

namespace scrivel::parser {

Parsed<std::uint8_t> lin_checksum(std::string_view text) {
    Sequence s(text);
    s.take(keyword("checksum"));
    s.take(blanks1);
    s.take(keyword("="));
    s.take(blanks1);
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
        if (value > exponent_limit) value = exponent_limit;
    }
    return matched(run.rest, negative ? -value : value);
}

}  // namespace

namespace {

// The usual time, seconds with up to six decimals and no exponent, read in
// one pass as every line begins with one; none for any other form.
std::optional<Parsed<TimeNumber>> usual_time(std::string_view text, bool negative) {
    constexpr std::size_t max_integer_digits = 12;
    constexpr std::size_t max_fraction_digits = 6;
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint64_t us = 0;
    const char* const integer = p;
    while (p != end && text::is_digit(*p) && p - integer < static_cast<std::ptrdiff_t>(max_integer_digits)) {
        us = us * 10 + static_cast<unsigned>(*p++ - '0');
    }
    if (p == integer) return std::nullopt;
    std::size_t places = 0;
    if (p != end && *p == '.') {
        ++p;
        while (p != end && text::is_digit(*p) && places < max_fraction_digits) {
            us = us * 10 + static_cast<unsigned>(*p++ - '0');
            ++places;
        }
    }
    // More digits than the usual form holds, or an exponent.
    if (p != end && (text::is_digit(*p) || *p == 'e' || *p == 'E')) return std::nullopt;
    for (; places < max_fraction_digits; ++places) us *= 10;
    TimeNumber t;
    t.negative = negative;
    t.whole_microseconds = us;
    return matched(std::string_view(p, static_cast<std::size_t>(end - p)), t);
}

}  // namespace

Parsed<TimeNumber> time_number(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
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
    if (auto usual = usual_time(text, negative)) return *usual;

    const std::string_view integer = detail::run(text, detail::DecimalDigit{});
    std::string_view rest = text.substr(integer.size());
    std::string_view fraction;
    if (!rest.empty() && rest.front() == '.') {
        fraction = detail::run(rest.substr(1), detail::DecimalDigit{});
        if (integer.empty() && fraction.empty()) return no_match<TimeNumber>();
        rest.remove_prefix(1 + fraction.size());
    } else if (integer.empty()) {
        return no_match<TimeNumber>();
    }

    std::int64_t scale = 0;
    if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        const auto power = exponent(rest.substr(1));
        if (!power) return failure<TimeNumber>();
        scale = power.value;
        rest = power.rest;
    }
    return matched(rest, TimeNumber::from_decimal(negative, integer, fraction, scale));
}

}  // namespace scrivel::parser
