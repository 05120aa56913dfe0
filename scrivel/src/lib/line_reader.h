// Reads a text file line by line through a fixed buffer.
//
// A line ends at a line feed, which is removed together with one carriage
// return directly before it; a last line without a line feed is taken whole.
// A UTF-8 byte-order mark at the start of the file is dropped. Memory stays
// bounded: a line longer than max_line_size is passed over, not kept.
#pragma once

#include "files.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scrivel::lib {

class LineReader {
public:
    // Large enough that system calls cost little beside the parsing.
    static constexpr std::size_t buffer_size = 64 * 1024;
    // Far above the longest line any frame kind can have, far below what a
    // host would miss.
    static constexpr std::size_t max_line_size = 1 << 20;

    enum class Status { line, too_long, end, error };

    explicit LineReader(File& file);

    // The next line, valid until the next call, with Status::line; or a line
    // longer than max_line_size (too_long), the end of the file, or a read error.
    Status next(std::string_view& line);

private:
    bool refill();
    Status finish_line(std::string_view& line);

    File& file_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    std::string pending_;  // the start of a line that runs past the buffer
    bool overlong_ = false;
    bool first_line_ = true;
    bool at_end_ = false;
    bool failed_ = false;
};

}  // namespace scrivel::lib
