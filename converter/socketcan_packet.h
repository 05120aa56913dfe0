// A SocketCAN packet (link type 227) as it goes to the file: the identifier
// word big-endian (bit 31 extended, 30 remote, 29 error), the length byte,
// the CAN FD flags, two reserved bytes, then the data bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace strandel {

// One packet being built, on the caller's stack. The packet is its first
// 8 + length bytes; a frame holds 64 data bytes at most, so a stated length
// above 64 is cut to 64, in the length byte as well, and never more data
// bytes are taken than that.
class socketcan_packet {
public:
    static constexpr size_t header_size = 8;
    static constexpr size_t max_data = 64;

    socketcan_packet(uint32_t identifier_word, size_t stated_length, uint8_t fd_flags,
                     std::array<uint8_t, 2> reserved = {}) {
        length_ = static_cast<uint8_t>(std::min(stated_length, max_data));
        bytes_[0] = static_cast<uint8_t>(identifier_word >> 24);
        bytes_[1] = static_cast<uint8_t>(identifier_word >> 16);
        bytes_[2] = static_cast<uint8_t>(identifier_word >> 8);
        bytes_[3] = static_cast<uint8_t>(identifier_word);
        bytes_[4] = length_;
        bytes_[5] = fd_flags;
        bytes_[6] = reserved[0];
        bytes_[7] = reserved[1];
    }

    // Copies the data bytes; positions they do not fill stay 0.
    void set_data(const uint8_t* data, size_t size) {
        if (size > 0) std::memcpy(bytes_ + header_size, data, std::min(size, max_data));
    }

    const uint8_t* bytes() const { return bytes_; }
    uint32_t size() const { return static_cast<uint32_t>(header_size + length_); }

private:
    uint8_t bytes_[header_size + max_data] = {};
    uint8_t length_;
};

}  // namespace strandel
