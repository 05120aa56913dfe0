/*
 * Turns hexadecimal text into bytes, one pair of digits per byte, using the digit table of hex.h.
 */
#include "hex.h"

namespace scrivel::hex {

bool decode_pairs(std::string_view text, std::vector<std::uint8_t>& out) {
    if (text.size() % 2 != 0) return false;
    const std::size_t start = out.size();
    out.resize(start + text.size() / 2);
    std::uint8_t* const bytes = out.data() + start;
    const char* const digits = text.data();
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const int high = digit_value(digits[2 * i]);
        const int low = digit_value(digits[2 * i + 1]);
        // A non-digit gives -1, so the OR is negative when either is.
        if ((high | low) < 0) {
            out.resize(start);
            return false;
        }
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return true;
}

}  // namespace scrivel::hex
