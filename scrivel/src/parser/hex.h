// Decoding of hexadecimal text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace scrivel::hex {

// The value of one hexadecimal digit (0-9, A-F, a-f), or -1.
constexpr int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends the bytes of text read as pairs of hexadecimal digits, the first
// digit of a pair the high nibble. False, with out unchanged, when text has an
// odd length or a character that is no hexadecimal digit.
bool decode_pairs(std::string_view text, std::vector<std::uint8_t>& out);

}  // namespace scrivel::hex
