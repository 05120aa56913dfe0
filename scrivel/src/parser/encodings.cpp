/*
 * Builds the header bytes of SocketCAN, CAN FD, LIN and FlexRay packets in front of data the
 * frame-line parsers have already placed, and turns channel text into bus keys. Each encoder
 * checks every value against its field width before writing anything, so a refused call leaves the
 * packet untouched. The CAN encoders share can_id_word for the identifier word and put_be32 for
 * its big-endian bytes; the others write single bytes at fixed offsets.
 */
#include "encodings.h"

#include "text.h"

namespace scrivel::parser {

namespace {

constexpr std::uint32_t max_can_id = 0x1FFFFFFF;
// Identifiers from here on need the 29-bit form even without the marker.
constexpr std::uint32_t first_implied_extended_id = 0x2000;
constexpr std::uint32_t can_extended_flag = 0x80000000;
constexpr std::uint32_t can_remote_flag = 0x40000000;
constexpr std::uint32_t can_error_flag = 0x20000000;
constexpr std::uint8_t can_error_length = 8;
constexpr std::size_t max_canfd_data = 64;
// The bits of a CAN FD line's flags word.
constexpr std::uint32_t canfd_word_edl = 0x1000;
constexpr std::uint32_t canfd_word_brs = 0x2000;
constexpr std::uint32_t canfd_word_esi = 0x4000;
constexpr std::uint32_t canfd_word_remote = 0x0010;
constexpr std::uint8_t canfd_flag_brs = 0x01;
constexpr std::uint8_t canfd_flag_esi = 0x02;
constexpr std::uint8_t canfd_flag_fd_frame = 0x04;

constexpr std::uint32_t max_lin_id = 0xFF;
constexpr std::uint8_t max_lin_dlc = 15;
constexpr std::uint8_t lin_header_revision = 1;
constexpr std::uint8_t lin_message_type_frame = 0x01;

constexpr std::uint32_t max_flexray_frame_id = 0x7FF;
constexpr std::uint32_t max_flexray_payload = 254;
constexpr std::uint32_t max_flexray_cycle = 63;
constexpr std::uint8_t flexray_packet_frame = 0x01;
constexpr std::uint8_t flexray_channel_b = 0x80;

// out must have four bytes; 0x80000123 is written as 80 00 01 23.
void put_be32(std::uint8_t* out, std::uint32_t v) {
    out[0] = static_cast<std::uint8_t>(v >> 24);
    out[1] = static_cast<std::uint8_t>(v >> 16);
    out[2] = static_cast<std::uint8_t>(v >> 8);
    out[3] = static_cast<std::uint8_t>(v);
}

// Example: 0x123 without the marker stays 0x123; 0x123 with the marker, or 0x2000 without it, gets
// bit 31 set, giving 0x80000123 or 0x80002000. An id above 0x1FFFFFFF is refused rather than
// masked.
std::optional<std::uint32_t> can_id_word(std::uint32_t id, bool extended_marker) {
    if (id > max_can_id) return std::nullopt;
    const bool extended = extended_marker || id >= first_implied_extended_id;
    return extended ? id | can_extended_flag : id;
}

}  // namespace

// The length is checked before lowering, so a refused text leaves key as it was.
bool assign_bus_key(std::string& key, std::string_view text) {
    if (text.size() > max_name_size) return false;
    key = text::to_lower(text);
    return true;
}

bool encode_can(std::vector<std::uint8_t>& packet, std::uint32_t id, bool extended_marker, std::uint8_t dlc,
                bool remote) {
    const auto word = can_id_word(id, extended_marker);
    // The size check ties the packet to the DLC: with dlc 12 the packet must be 20 bytes, although
    // at most eight came from the line.
    if (!word || dlc > max_classic_dlc || packet.size() != can_header_size + dlc) return false;
    put_be32(&packet[0], remote ? *word | can_remote_flag : *word);
    packet[4] = dlc;
    return true;
}

std::vector<std::uint8_t> can_error_frame() {
    std::vector<std::uint8_t> packet(can_header_size + can_error_length);
    put_be32(&packet[0], can_error_flag);
    packet[4] = can_error_length;
    return packet;
}

CanFdFlags canfd_flags(std::uint32_t flags_word, std::size_t data_length) {
    CanFdFlags flags;
    flags.fd_frame = (flags_word & canfd_word_edl) != 0 || data_length > max_classic_data;
    flags.brs = (flags_word & canfd_word_brs) != 0;
    flags.esi = (flags_word & canfd_word_esi) != 0;
    flags.remote = (flags_word & canfd_word_remote) != 0;
    return flags;
}

bool encode_canfd(std::vector<std::uint8_t>& packet, std::uint32_t id, bool extended_marker, const CanFdFlags& flags) {
    const auto word = can_id_word(id, extended_marker);
    // The length comes from the packet itself, so the caller must size it to header plus data
    // before calling.
    const std::size_t length = packet.size() - can_header_size;
    if (!word || length > max_canfd_data) return false;
    put_be32(&packet[0], flags.remote ? *word | can_remote_flag : *word);
    packet[4] = static_cast<std::uint8_t>(length);
    // Bits 0x04 FD frame, 0x01 BRS, 0x02 ESI; bytes 6 and 7 keep the caller's zeros.
    packet[5] = static_cast<std::uint8_t>((flags.fd_frame ? canfd_flag_fd_frame : 0) | (flags.brs ? canfd_flag_brs : 0) |
                                          (flags.esi ? canfd_flag_esi : 0));
    return true;
}

bool encode_lin(std::vector<std::uint8_t>& packet, std::uint32_t id, std::uint8_t dlc, std::uint8_t checksum) {
    // packet must already hold the eight-byte header; only bytes 0 and 4 to 6 are written.
    if (id > max_lin_id || dlc > max_lin_dlc) return false;
    packet[0] = lin_header_revision;
    // DLC in the high nibble, message type in the low one: dlc 8 gives 0x81.
    packet[4] = static_cast<std::uint8_t>(dlc << 4 | lin_message_type_frame);
    packet[5] = static_cast<std::uint8_t>(id);
    packet[6] = checksum;
    return true;
}

bool encode_flexray(std::vector<std::uint8_t>& packet, const FlexrayHeader& h) {
    if (h.frame_id > max_flexray_frame_id || h.payload_length > max_flexray_payload || h.cycle > max_flexray_cycle)
        return false;
    packet[0] = h.channel == 2 ? flexray_packet_frame | flexray_channel_b : flexray_packet_frame;
    packet[1] = 0;  // no error flags

    // The 40 header bits, most significant first: reserved, payload preamble,
    // null frame (set when the frame carries no data), sync, startup, frame
    // identifier (11 bits), payload length in 16-bit words (7), header CRC
    // (11), cycle count (6). Every field is widened to 64 bits before it is
    // shifted into place.
    const std::uint64_t flags = h.frame_flags;
    // Bit 0 of frame_flags lands inverted in bit 37, 0x04 and 0x10 in bits 36 and 38, 0x08 in bit
    // 35. Clearing bit 0 of the byte count and shifting by 16 equals words shifted by 17: 254
    // bytes give 127 in bits 17 to 23. The CRC mask keeps 11 bits; the checks above keep frame id
    // and cycle inside theirs.
    const std::uint64_t header = (((flags & 0x01) << 37) ^ (std::uint64_t{1} << 37)) |
                                 ((flags & 0x14) << 34) | ((flags & 0x08) << 32) |
                                 (std::uint64_t{h.frame_id} << 24) |
                                 (std::uint64_t{h.payload_length & 0xFFFFFFFEu} << 16) |
                                 ((std::uint64_t{h.header_crc} << 6) & 0x1FFC0) | std::uint64_t{h.cycle};
    // Bytes 2 to 6 take bits 39-32 down to 7-0.
    for (int i = 0; i < 5; ++i) packet[2 + i] = static_cast<std::uint8_t>(header >> (8 * (4 - i)));
    return true;
}

}  // namespace scrivel::parser
