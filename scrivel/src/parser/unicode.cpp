/*
 * Splits UTF-8 text into words at Unicode white space and lowers its case, both by walking the
 * text one code point at a time with decode. decode gives each position a value and a byte length.
 * A malformed or truncated sequence comes back as U+FFFD of length one, so each walk always
 * advances and picks up again at the next byte. to_lower_unicode re-encodes each lowered value
 * with encode. split_words returns views into the caller's text, which must outlive them.
 */
#include "unicode.h"

#include <cstdint>

namespace scrivel::text {

namespace {

struct CodePoint {
    char32_t value;
    std::size_t length;  // bytes; an ill-formed byte counts as one character of its own
};

CodePoint decode(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = byte(0);
    // The lead byte alone fixes the length; a continuation byte (0x80 to 0xBF) in lead position
    // gives 0 and is reported as ill-formed below.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > s.size()) return {0xFFFD, 1};
    // The mask keeps the lead's payload bits: for C3 A9, length 2 masks C3 with 0x1F to 0x03, and
    // the loop then gives 0x03 << 6 | 0x29 = 0xE9.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return {0xFFFD, 1};
        value = value << 6 | (byte(k) & 0x3F);
    }
    return {value, length};
}

void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | c >> 6));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | c >> 18));
        out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

char32_t lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 capitals
    if (c == 0x212A) return 'k';                                 // KELVIN SIGN
    if (c == 0x212B) return 0xE5;                                // ANGSTROM SIGN
    return c;
}

}  // namespace

std::vector<std::string_view> split_words(std::string_view utf8) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    std::size_t word_start = std::string_view::npos;
    while (i < utf8.size()) {
        const CodePoint cp = decode(utf8, i);
        if (is_white_space(cp.value)) {
            if (word_start != std::string_view::npos) words.push_back(utf8.substr(word_start, i - word_start));
            word_start = std::string_view::npos;
        } else if (word_start == std::string_view::npos) {
            word_start = i;
        }
        i += cp.length;
    }
    // The last word has no white space after it to close it, so it is taken here to the end of the
    // text.
    if (word_start != std::string_view::npos) words.push_back(utf8.substr(word_start));
    return words;
}

std::string to_lower_unicode(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const CodePoint cp = decode(utf8, i);
        // A real U+FFFD in the text decodes with length 3, so only ill-formed bytes match here,
        // and they are copied raw instead of being turned into replacement characters.
        if (cp.value == 0xFFFD && cp.length == 1) {
            out.push_back(utf8[i]);  // ill-formed bytes pass unchanged
        } else {
            encode(lower(cp.value), out);
        }
        i += cp.length;
    }
    return out;
}

}  // namespace scrivel::text
