// A FlexRay frame packet (link type 210) as it goes to the file: the
// measurement header byte, the error flags byte, the 5-byte big-endian frame
// header, then the payload.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace strandel {

// The 40-bit frame header (indicators at bit 35, frame ID at 24, payload
// length in words at 17, header CRC at 6, cycle at 0, each cut to its
// width), stored so that the bytes of `header` in memory are its big-endian
// form: the last five bytes are the frame header in wire order.
void set_header(uint64_t& header, uint8_t indicators, uint64_t payload_words, uint8_t cycle, uint16_t frame_id,
                uint16_t header_crc);

// One frame packet being built, on the caller's stack.
class flexray_packet {
public:
    static constexpr size_t prefix_size = 7;  // measurement header, error flags, frame header
    // The frame header counts the payload in 2-byte words in 7 bits, so a
    // frame carries 254 payload bytes at most.
    static constexpr size_t max_payload = 2 * 127;

    // What goes into the first seven bytes; the frame header's fields are
    // each cut to their width (see set_header).
    struct fields {
        uint8_t measurement_header;
        uint8_t error_flags;
        uint8_t indicators;
        uint16_t frame_id;
        uint64_t payload_words;
        uint16_t header_crc;
        uint8_t cycle;
    };

    explicit flexray_packet(const fields& values) {
        bytes_[0] = values.measurement_header;
        bytes_[1] = values.error_flags;
        uint64_t header = 0;
        set_header(header, values.indicators, values.payload_words, values.cycle, values.frame_id, values.header_crc);
        uint8_t big_endian[sizeof header];
        std::memcpy(big_endian, &header, sizeof header);
        std::memcpy(bytes_ + 2, big_endian + 3, 5);
    }

    // Appends the payload; a frame never carries more than it can state.
    void set_payload(const uint8_t* data, size_t size) {
        size_ = prefix_size + std::min(size, max_payload);
        if (size_ > prefix_size) std::memcpy(bytes_ + prefix_size, data, size_ - prefix_size);
    }

    const uint8_t* bytes() const { return bytes_; }
    uint32_t size() const { return static_cast<uint32_t>(size_); }

private:
    uint8_t bytes_[prefix_size + max_payload] = {};
    size_t size_ = prefix_size;
};

}  // namespace strandel
