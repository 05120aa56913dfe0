/*
 * Buffers bytes in a fixed block and hands it to the file when full or at flush; after the first
 * failed write, a sticky flag drops every later drain.
 */
#include "byte_writer.h"

#include <algorithm>
#include <cstring>

namespace scrivel::lib {

ByteWriter::ByteWriter(File& file) : file_(file), buffer_(buffer_size) {}

void ByteWriter::drain() {
    if (!failed_ && used_ > 0 && !file_.write(buffer_.data(), used_)) failed_ = true;
    // Reset even after a failure, so the buffer keeps being reused and never grows.
    used_ = 0;
}

void ByteWriter::bytes(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        if (used_ == buffer_.size()) drain();
        const std::size_t n = std::min(size, buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, data, n);
        used_ += n;
        data += n;
        size -= n;
    }
}

bool ByteWriter::flush() {
    drain();
    return !failed_;
}

}  // namespace scrivel::lib
