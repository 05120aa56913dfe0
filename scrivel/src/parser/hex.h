// Decoding of hexadecimal text.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace scrivel::hex {

namespace detail {

constexpr std::array<signed char, 256> digit_values() {
    std::array<signed char, 256> values{};
    for (int c = 0; c < 256; ++c) {
        values[c] = c >= '0' && c <= '9'   ? static_cast<signed char>(c - '0')
                    : c >= 'a' && c <= 'f' ? static_cast<signed char>(c - 'a' + 10)
                    : c >= 'A' && c <= 'F' ? static_cast<signed char>(c - 'A' + 10)
                                           : -1;
    }
    return values;
}

inline constexpr std::array<signed char, 256> digit_table = digit_values();

}  // namespace detail

// The value of one hexadecimal digit (0-9, A-F, a-f), or -1.
constexpr int digit_value(char c) { return detail::digit_table[static_cast<unsigned char>(c)]; }

// Appends the bytes of text read as pairs of hexadecimal digits, the first
// digit of a pair the high nibble. False, with out unchanged, when text has an
// odd length or a character that is no hexadecimal digit.
bool decode_pairs(std::string_view text, std::vector<std::uint8_t>& out);

}  // namespace scrivel::hex
