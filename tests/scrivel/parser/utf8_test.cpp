// Which lines count as UTF-8: a line that is not is passed over whole.
#include "parser/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using scrivel::text::is_valid_utf8;

TEST(Utf8, WellFormedText) {
    for (const std::string& text : {std::string(), std::string("a"), std::string(40, 'x'), std::string("\0x", 2),
                                    std::string("M\xC3\xA4r"), std::string("\xE2\x82\xAC"),
                                    std::string("\xF0\x9F\x98\x80"), std::string("\xF4\x8F\xBF\xBF"),
                                    std::string(23, 'a') + "\xC3\xBC" + std::string(20, 'b')}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(is_valid_utf8(text));
    }
}

TEST(Utf8, IllFormedTextWherever) {
    const std::string bad[] = {"\xFC", "\x80", "\xC0\x80", "\xC3", "\xE0\x9F\xBF", "\xED\xA0\x80",
                               "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xE2\x82"};
    for (const std::string& b : bad) {
        // At the start, in the middle of a long ASCII run, and among the last bytes.
        for (std::size_t before : {0, 5, 16, 31}) {
            for (std::size_t after : {0, 3, 7, 20}) {
                const std::string text = std::string(before, 'a') + b + std::string(after, 'z');
                SCOPED_TRACE(testing::Message() << before << " + " << b.size() << " + " << after);
                EXPECT_FALSE(is_valid_utf8(text));
            }
        }
    }
}

}  // namespace
