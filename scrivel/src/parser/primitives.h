// The line primitives that every ASC grammar is built from.
//
// A blank is a space or a TAB and nothing else. Keywords match without regard
// to ASCII letter case. A number field that holds more than its width is a
// failure: such a line cannot be represented and is no line of any kind.
#pragma once

#include "parse.h"
#include "text.h"
#include "time_number.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

namespace scrivel::parser {

namespace detail {

// The longest prefix of text whose characters all satisfy accept.
template <class Accept>
std::string_view run(std::string_view text, Accept accept) {
    std::size_t n = 0;
    while (n < text.size() && accept(text[n])) ++n;
    return text.substr(0, n);
}

template <class Accept>
Parsed<std::string_view> non_empty_run(std::string_view text, Accept accept) {
    const std::string_view taken = run(text, accept);
    if (taken.empty()) return no_match<std::string_view>();
    return matched(text.substr(taken.size()), taken);
}

template <class Number>
Parsed<Number> number(std::string_view text, bool (*is_digit)(char), int base) {
    const std::string_view taken = run(text, is_digit);
    if (taken.empty()) return no_match<Number>();
    Number value{};
    const auto [end, error] = std::from_chars(taken.data(), taken.data() + taken.size(), value, base);
    if (error != std::errc() || end != taken.data() + taken.size()) return failure<Number>();
    return matched(text.substr(taken.size()), value);
}

inline bool decimal_digit(char c) { return text::is_digit(c); }
inline bool hex_digit(char c) { return text::is_hex_digit(c); }
inline bool letter(char c) { return text::is_letter(c); }
inline bool blank(char c) { return text::is_blank(c); }
inline bool non_blank(char c) { return !text::is_blank(c); }

}  // namespace detail

// Zero or more blanks.
inline Parsed<Unit> blanks(std::string_view text) {
    return matched(text.substr(detail::run(text, detail::blank).size()), Unit{});
}

// One or more blanks.
inline Parsed<Unit> blanks1(std::string_view text) {
    const std::size_t n = detail::run(text, detail::blank).size();
    if (n == 0) return no_match<Unit>();
    return matched(text.substr(n), Unit{});
}

// A fixed word in any ASCII letter case; yields the text as written.
inline auto keyword(std::string_view word) {
    return [word](std::string_view text) -> Parsed<std::string_view> {
        if (!text::starts_with_ignoring_case(text, word)) return no_match<std::string_view>();
        return matched(text.substr(word.size()), text.substr(0, word.size()));
    };
}

// One character, compared exactly.
inline auto exact(char c) {
    return [c](std::string_view text) -> Parsed<Unit> {
        if (text.empty() || text.front() != c) return no_match<Unit>();
        return matched(text.substr(1), Unit{});
    };
}

inline Parsed<std::string_view> digits(std::string_view text) {
    return detail::non_empty_run(text, detail::decimal_digit);
}
inline Parsed<std::string_view> hex_digits(std::string_view text) {
    return detail::non_empty_run(text, detail::hex_digit);
}
inline Parsed<std::string_view> letters(std::string_view text) {
    return detail::non_empty_run(text, detail::letter);
}
inline Parsed<std::string_view> non_blanks(std::string_view text) {
    return detail::non_empty_run(text, detail::non_blank);
}

inline Parsed<std::uint8_t> dec_u8(std::string_view text) {
    return detail::number<std::uint8_t>(text, detail::decimal_digit, 10);
}
inline Parsed<std::uint32_t> dec_u32(std::string_view text) {
    return detail::number<std::uint32_t>(text, detail::decimal_digit, 10);
}
inline Parsed<std::uint8_t> hex_u8(std::string_view text) {
    return detail::number<std::uint8_t>(text, detail::hex_digit, 16);
}
inline Parsed<std::uint32_t> hex_u32(std::string_view text) {
    return detail::number<std::uint32_t>(text, detail::hex_digit, 16);
}

// One payload byte: blanks+ and a hexadecimal number of 8 bits.
inline Parsed<std::uint8_t> data_byte(std::string_view text) {
    const auto gap = blanks1(text);
    if (!gap) return no_match<std::uint8_t>();
    return hex_u8(gap.rest);
}

// A payload of count bytes, appended to out.
inline auto payload(std::uint32_t count, std::vector<std::uint8_t>& out) {
    return repeat_into(count, data_byte, out);
}

// A name that begins with a letter: a letter run and any non-blank run behind it.
inline Parsed<std::string_view> symbol_name(std::string_view text) {
    const auto head = letters(text);
    if (!head) return head;
    const std::size_t tail = detail::run(head.rest, detail::non_blank).size();
    return matched(head.rest.substr(tail), text.substr(0, head.value.size() + tail));
}

// "rx" or "tx" in any letter case; yields whether the frame was received.
inline Parsed<bool> direction(std::string_view text) {
    if (const auto rx = keyword("rx")(text)) return matched(rx.rest, true);
    if (const auto tx = keyword("tx")(text)) return matched(tx.rest, false);
    return no_match<bool>();
}

// "checksum = n" with the number in decimal digits.
Parsed<std::uint8_t> lin_checksum(std::string_view text);

// A decimal number with optional sign, fraction and exponent, or "nan" or
// "inf". An exponent marker without digits behind it is a failure.
Parsed<TimeNumber> time_number(std::string_view text);

}  // namespace scrivel::parser
