#include "text.h"

#include <cstdint>
#include <cstring>

namespace scrivel::text {

std::string to_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = to_lower(c);
    return out;
}

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence that starts at s[i], or 0.
std::size_t sequence_length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const std::size_t left = s.size() - i;
    const unsigned char lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) {
        return left >= 2 && is_continuation(byte(1)) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !is_continuation(byte(1)) || !is_continuation(byte(2))) return 0;
        if (lead == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
        if (lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !is_continuation(byte(1)) || !is_continuation(byte(2)) || !is_continuation(byte(3)))
            return 0;
        if (lead == 0xF0 && byte(1) < 0x90) return 0;  // overlong
        if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

}  // namespace

bool is_valid_utf8(std::string_view s) {
    // Most trace lines are pure ASCII: they are checked eight bytes at a time.
    const auto ascii_word = [&](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + at, 8);
        return (word & 0x8080808080808080ull) == 0;
    };
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t left = s.size() - i;
        if (left >= 16 && ascii_word(i) && ascii_word(i + 8)) {
            i += 16;
            continue;
        }
        if (left >= 8 && ascii_word(i)) {
            i += 8;
            continue;
        }
        // Fewer than eight bytes left, all within the line's last eight.
        if (left < 8 && s.size() >= 8 && ascii_word(s.size() - 8)) return true;
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = sequence_length(s, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace scrivel::text
