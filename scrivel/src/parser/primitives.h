// The line primitives that every ASC grammar is built from.
//
// A blank is a space or a TAB and nothing else. Keywords match without regard
// to ASCII letter case. A number field that holds more than its width is a
// failure: such a line cannot be represented and is no line of any kind.
#pragma once

#include "hex.h"
#include "parse.h"
#include "records.h"
#include "text.h"
#include "time_number.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace scrivel::parser {

namespace detail {

struct DecimalDigit {
    bool operator()(char c) const { return text::is_digit(c); }
};
struct Letter {
    bool operator()(char c) const { return text::is_letter(c); }
};
struct Blank {
    bool operator()(char c) const { return text::is_blank(c); }
};
struct NonBlank {
    bool operator()(char c) const { return !text::is_blank(c); }
};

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

// A run of digits of the base read as a Number; a failure when the value
// does not fit. The whole run is read either way, leading zeros included.
// Always inlined, as most fields of every frame line are such numbers.
template <class Number, unsigned Base>
[[gnu::always_inline]] inline Parsed<Number> number(std::string_view text) {
    constexpr std::uint64_t largest = std::numeric_limits<Number>::max();
    std::uint64_t value = 0;
    std::size_t n = 0;
    for (; n < text.size(); ++n) {
        const int digit = Base == 16 ? hex::digit_value(text[n]) : text::is_digit(text[n]) ? text[n] - '0' : -1;
        if (digit < 0) break;
        // Past the largest value the number stays just above it, so it cannot wrap.
        value = std::min(value * Base + static_cast<unsigned>(digit), largest + 1);
    }
    if (n == 0) return no_match<Number>();
    if (value > largest) return failure<Number>();
    return matched(text.substr(n), static_cast<Number>(value));
}

}  // namespace detail

// Zero or more blanks.
inline Parsed<Unit> blanks(std::string_view text) {
    return matched(text.substr(detail::run(text, detail::Blank{}).size()), Unit{});
}

// One or more blanks.
inline Parsed<Unit> blanks1(std::string_view text) {
    const std::size_t n = detail::run(text, detail::Blank{}).size();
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

// What parser matches, standing alone: a blank or the end of the line follows
// it, or there is no match. A failure stays a failure.
template <class Parser>
auto alone(Parser parser) {
    return [parser](std::string_view text) {
        auto taken = parser(text);
        if (taken && !taken.rest.empty() && !text::is_blank(taken.rest.front())) return no_match<ValueOf<Parser>>();
        return taken;
    };
}

// A keyword that stands alone.
inline auto word(std::string_view w) { return alone(keyword(w)); }

// One character, compared exactly.
inline auto exact(char c) {
    return [c](std::string_view text) -> Parsed<Unit> {
        if (text.empty() || text.front() != c) return no_match<Unit>();
        return matched(text.substr(1), Unit{});
    };
}

inline Parsed<std::string_view> digits(std::string_view text) {
    return detail::non_empty_run(text, detail::DecimalDigit{});
}
inline Parsed<std::string_view> letters(std::string_view text) {
    return detail::non_empty_run(text, detail::Letter{});
}
inline Parsed<std::string_view> non_blanks(std::string_view text) {
    return detail::non_empty_run(text, detail::NonBlank{});
}

inline Parsed<std::uint8_t> dec_u8(std::string_view text) {
    return detail::number<std::uint8_t, 10>(text);
}
inline Parsed<std::uint32_t> dec_u32(std::string_view text) {
    return detail::number<std::uint32_t, 10>(text);
}
// A hexadecimal digit run read as a number of 8 bits, leading zeros allowed
// ("0FF" is 255). Nearly every payload byte of a trace is written as two
// digits; that form is read directly, any other digit by digit.
[[gnu::always_inline]] inline Parsed<std::uint8_t> hex_u8(std::string_view text) {
    if (text.size() >= 2) {
        const int high = hex::digit_value(text[0]);
        const int low = hex::digit_value(text[1]);
        if ((high | low) >= 0 && (text.size() == 2 || hex::digit_value(text[2]) < 0)) {
            text.remove_prefix(2);
            return matched(text, static_cast<std::uint8_t>(high << 4 | low));
        }
    }
    return detail::number<std::uint8_t, 16>(text);
}
inline Parsed<std::uint32_t> hex_u32(std::string_view text) {
    return detail::number<std::uint32_t, 16>(text);
}

// Numbers in the base that the trace's last base line named.
template <NumberBase Base>
inline Parsed<std::uint8_t> based_u8(std::string_view text) {
    if constexpr (Base == NumberBase::hex) return hex_u8(text);
    else return dec_u8(text);
}
template <NumberBase Base>
inline Parsed<std::uint32_t> based_u32(std::string_view text) {
    return detail::number<std::uint32_t, Base == NumberBase::hex ? 16 : 10>(text);
}

// One payload byte: blanks+ and a number of 8 bits in the trace's base,
// hex_u8 unless a base line said "dec".
template <NumberBase Base = NumberBase::hex>
inline Parsed<std::uint8_t> data_byte(std::string_view text) {
    const auto gap = blanks1(text);
    if (!gap) return no_match<std::uint8_t>();
    return based_u8<Base>(gap.rest);
}

// A payload: count data bytes in a row, written to out, which has room for
// them. A count beyond what the text can hold (each byte takes a blank and a
// digit at least) cannot match. Always inlined into the frame kinds, as it
// reads most of a trace's text (in the GNU spelling: the standard one would
// apply to the lambda's type).
template <NumberBase Base = NumberBase::hex>
inline auto payload(std::uint32_t count, std::uint8_t* out) {
    return [count, out](std::string_view text) __attribute__((always_inline)) -> Parsed<Unit> {
        if (count > text.size() / 2) return no_match<Unit>();
        std::uint8_t* const bytes = out;
        const char* p = text.data();
        const char* const end = p + text.size();
        for (std::uint32_t i = 0; i < count; ++i) {
            // Nearly always a single space and hex_u8, the bulk of a trace:
            // that form is read without scanning for a run of blanks.
            if constexpr (Base == NumberBase::hex) {
                if (end - p >= 3 && p[0] == ' ') {
                    const auto byte = hex_u8(std::string_view(p + 1, static_cast<std::size_t>(end - p - 1)));
                    if (byte) {
                        bytes[i] = byte.value;
                        p = byte.rest.data();
                        continue;
                    }
                }
            }
            const auto item = data_byte<Base>(std::string_view(p, static_cast<std::size_t>(end - p)));
            if (!item) return {item.outcome, {}, Unit{}};
            bytes[i] = item.value;
            p = end - item.rest.size();
        }
        return matched(std::string_view(p, static_cast<std::size_t>(end - p)), Unit{});
    };
}

// A name that begins with a letter: a letter run and any non-blank run behind it.
inline Parsed<std::string_view> symbol_name(std::string_view text) {
    const auto head = letters(text);
    if (!head) return head;
    const std::size_t tail = detail::run(head.rest, detail::NonBlank{}).size();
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
