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

// The bus key: the text as written with ASCII letters lowered; none when it is
// too long to name an interface.
std::optional<std::string> bus_key(std::string_view text);

// The encoders below fill the header in front of the data bytes that the
// caller has already put behind a zeroed header of the stated size. False
// when a value does not fit its field; the packet is then left as it was.

// SocketCAN classic frame: identifier word, DLC, three zero bytes.
bool encode_can(std::vector<std::uint8_t>& packet, std::uint32_t id, bool extended_marker, std::uint8_t dlc);

// SocketCAN FD frame: identifier word, data length, flags, two zero bytes.
bool encode_canfd(std::vector<std::uint8_t>& packet, std::uint32_t id, bool extended_marker, bool brs, bool esi);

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
