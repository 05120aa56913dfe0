// Packet bytes of the frames, per link type, and the bus keys that name their
// channels. Every encoder refuses values that its header cannot represent, so
// that such a line is no frame rather than a packet with wrapped fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrivel::parser {

// The length of the SocketCAN and LIN headers in front of the data bytes.
constexpr std::size_t can_header_size = 8;
constexpr std::size_t lin_header_size = 8;
// The measurement header and the frame header in front of a FlexRay payload.
constexpr std::size_t flexray_header_size = 7;

// The longest interface name an interface description block can carry.
constexpr std::size_t max_name_size = 0xFFFF;

// The bus key: the text as written with ASCII letters lowered, put into key;
// false when it is too long to name an interface.
bool assign_bus_key(std::string& key, std::string_view text);

// The encoders below fill the header in front of the data bytes that the
// caller has already put behind a zeroed header of the stated size. False
// when a value does not fit its field; the packet is then left as it was.

// The most data bytes a classic frame carries; its DLC goes up to 15, and
// DLCs above 8 still mean 8 bytes.
constexpr std::uint8_t max_classic_data = 8;
constexpr std::uint8_t max_classic_dlc = 15;

// SocketCAN classic frame: identifier word (with the remote flag of a remote
// frame), DLC, three zero bytes. The packet holds the header and DLC bytes
// behind it: the data bytes of the line (none for a remote frame), and zero
// bytes after them, so that a DLC of 9 to 15 or a remote frame gives as many
// bytes as the DLC says.
bool encode_can(std::vector<std::uint8_t>& packet, std::uint32_t id, bool extended_marker, std::uint8_t dlc,
                bool remote);

// SocketCAN error frame: the error flag as identifier word, length 8, and
// eight zero bytes.
std::vector<std::uint8_t> can_error_frame();

// What the flags byte and the identifier word of a CAN FD line's packet say.
struct CanFdFlags {
    bool fd_frame = true;
    bool brs = false;
    bool esi = false;
    bool remote = false;
};

// The flags of a CAN FD line that states them in its flags word: EDL 0x1000
// (an FD frame), BRS 0x2000, ESI 0x4000, remote 0x0010. A frame of more than
// 8 data bytes is an FD frame whatever the word says.
CanFdFlags canfd_flags(std::uint32_t flags_word, std::size_t data_length);

// SocketCAN FD frame: identifier word, data length, flags, two zero bytes.
bool encode_canfd(std::vector<std::uint8_t>& packet, std::uint32_t id, bool extended_marker, const CanFdFlags& flags);

// LIN: revision, three zero bytes, DLC and message type, identifier, checksum, error flags.
bool encode_lin(std::vector<std::uint8_t>& packet, std::uint32_t id, std::uint8_t dlc, std::uint8_t checksum);

struct FlexrayHeader {
    std::uint32_t channel = 0;
    std::uint32_t frame_flags = 0;
    std::uint32_t frame_id = 0;
    std::uint32_t payload_length = 0;  // bytes
    std::uint32_t header_crc = 0;
    std::uint32_t cycle = 0;
};

// FlexRay: measurement header (packet type, channel B bit, error flags) and the
// five-byte frame header.
bool encode_flexray(std::vector<std::uint8_t>& packet, const FlexrayHeader& header);

}  // namespace scrivel::parser
