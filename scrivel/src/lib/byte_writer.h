// A forward-only, buffered writer of little-endian fields.
//
// After the first failed write the writer drops everything further and
// reports failed(), so the caller can stop at the next block.
#pragma once

#include "files.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace scrivel::lib {

class ByteWriter {
public:
    // Large enough that system calls cost little beside the parsing.
    static constexpr std::size_t buffer_size = 64 * 1024;

    explicit ByteWriter(File& file);

    void u8(std::uint8_t v) { little_endian(v, 1); }
    void u16(std::uint16_t v) { little_endian(v, 2); }
    void u32(std::uint32_t v) { little_endian(v, 4); }
    void bytes(const std::uint8_t* data, std::size_t size);

    // Hands the buffered bytes to the file; false when any write has failed.
    bool flush();
    bool failed() const { return failed_; }

private:
    void little_endian(std::uint32_t v, std::size_t size) {
        if (buffer_.size() - used_ < size) drain();
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                       static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
        std::memcpy(buffer_.data() + used_, bytes, size);
        used_ += size;
    }
    void drain();

    File& file_;
    std::vector<std::uint8_t> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

}  // namespace scrivel::lib
