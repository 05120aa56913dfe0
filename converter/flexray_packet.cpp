/*
 * Packs the FlexRay frame header fields into one 40-bit word, then stores it so that the bytes of
 * a 64-bit value are big-endian in memory, whatever the host's byte order.
 */
#include "flexray_packet.h"

namespace strandel {

void set_header(uint64_t& header, uint8_t indicators, uint64_t payload_words, uint8_t cycle, uint16_t frame_id,
                uint16_t header_crc) {
    const uint64_t word = (uint64_t{indicators} & 0x1F) << 35 | (uint64_t{frame_id} & 0x7FF) << 24 |
                          (payload_words & 0x7F) << 17 | (uint64_t{header_crc} & 0x7FF) << 6 |
                          (uint64_t{cycle} & 0x3F);
    uint8_t big_endian[sizeof header];
    // Byte i takes bits 63-8i down to 56-8i, so bytes 0-2 stay zero and bytes 3-7 hold the 40-bit
    // header; e.g. cycle 5 lands in byte 7.
    for (size_t i = 0; i < sizeof header; ++i) big_endian[i] = static_cast<uint8_t>(word >> (56 - 8 * i));
    std::memcpy(&header, big_endian, sizeof header);
}

}  // namespace strandel
