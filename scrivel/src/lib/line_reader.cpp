/*
 * Splits the input into lines. next() looks for a line feed in the buffered bytes and returns a
 * view into buffer_ when the whole line lies there; otherwise it gathers the pieces in pending_
 * across refill() calls. finish_line applies the first-line byte-order mark rule and the length
 * limit to every line it hands out.
 */
#include "line_reader.h"

#include <cstring>

namespace scrivel::lib {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

}  // namespace

LineReader::LineReader(File& file) : file_(file), buffer_(buffer_size) {}

bool LineReader::refill() {
    const std::ptrdiff_t n = file_.read(buffer_.data(), buffer_.size());
    begin_ = 0;
    // A failed read leaves the buffer empty, so next() finds begin_ == end_ and then checks
    // failed_.
    end_ = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (n == 0) at_end_ = true;
    if (n < 0) failed_ = true;
    return n > 0;
}

LineReader::Status LineReader::finish_line(std::string_view& line) {
    const bool overlong = overlong_;
    overlong_ = false;
    if (first_line_) {
        first_line_ = false;
        if (line.substr(0, byte_order_mark.size()) == byte_order_mark) line.remove_prefix(byte_order_mark.size());
    }
    if (overlong || line.size() > max_line_size) return Status::too_long;
    return Status::line;
}

LineReader::Status LineReader::next(std::string_view& line) {
    // Clearing here ends any line returned from pending_ by the call before.
    pending_.clear();
    for (;;) {
        if (begin_ == end_) {
            if (failed_ || at_end_ || !refill()) {
                if (failed_) return Status::error;
                // The end of the file: a last line without a line feed, if any.
                if (pending_.empty() && !overlong_) return Status::end;
                line = pending_;
                return finish_line(line);
            }
        }
        const char* start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        const auto* feed = static_cast<const char*>(std::memchr(start, '\n', available));
        const std::size_t taken = feed ? static_cast<std::size_t>(feed - start) : available;
        begin_ += feed ? taken + 1 : taken;

        if (!feed || !pending_.empty() || overlong_) {
            // The line runs across buffers: gather it, up to the limit and one
            // carriage return beyond it.
            if (!overlong_ && pending_.size() + taken <= max_line_size + 1) {
                pending_.append(start, taken);
            } else {
                overlong_ = true;
                pending_.clear();
            }
            if (!feed) continue;
            line = pending_;
        } else {
            line = std::string_view(start, taken);
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return finish_line(line);
    }
}

}  // namespace scrivel::lib
