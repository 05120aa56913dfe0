#include "frame_lines.h"

#include "encodings.h"
#include "hex.h"
#include "primitives.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace scrivel::parser {

namespace {

// What follows the common start of a frame line, given the time it carried.
using FrameBody = Parsed<Frame> (*)(const TimeNumber& time, std::string_view text);

Parsed<TimeNumber> line_start(std::string_view line) {
    Sequence s(line);
    s.take(blanks);
    const TimeNumber time = s.take(time_number);
    s.take(blanks1);
    return s.finish(time);
}

Parsed<Frame> with_start(std::string_view line, FrameBody body) {
    const auto start = line_start(line);
    if (!start) return {start.outcome, {}, Frame{}};
    return body(start.value, start.rest);
}

// The "d" in front of a DLC, taken only together with the blanks behind it.
Parsed<Unit> data_marker(std::string_view text) {
    Sequence s(text);
    s.take(keyword("d"));
    s.take(blanks1);
    return s.finish(Unit{});
}

// A message name in front of the CAN FD fields, taken with the blanks behind it.
Parsed<Unit> message_name(std::string_view text) {
    Sequence s(text);
    s.take(symbol_name);
    s.take(blanks1);
    return s.finish(Unit{});
}

// A hexadecimal number that is read for its width and then dropped.
Parsed<Unit> read_hex_field(std::string_view text) {
    Sequence s(text);
    s.take(hex_u32);
    s.take(blanks1);
    return s.finish(Unit{});
}

// A zeroed header with room behind it for a payload of count bytes, as far as
// the text can hold them (a blank and a digit each at least).
std::vector<std::uint8_t> new_packet(std::size_t header_size, std::uint32_t count, std::string_view text) {
    std::vector<std::uint8_t> packet;
    packet.reserve(header_size + std::min<std::size_t>(count, text.size() / 2));
    packet.resize(header_size);
    return packet;
}

// The frame of a line read in full up to rest.
Parsed<Frame> finish_frame(std::string_view rest, const TimeNumber& time, std::string_view key_text, bool rx,
                           std::vector<std::uint8_t> packet, LinkTypes link_type) {
    auto key = bus_key(key_text);
    if (!key) return no_match<Frame>();
    return matched(rest, Frame{time, std::move(*key), rx, std::move(packet), link_type});
}

Parsed<Frame> eth_body(const TimeNumber& time, std::string_view text) {
    Sequence s(text);
    s.take(keyword("ETH"));
    s.take(blanks1);
    const std::string_view channel = s.take(digits);
    s.take(blanks1);
    const bool rx = s.take(direction);
    s.take(blanks1);
    const std::uint32_t length = s.take(hex_u32);
    s.take(blanks);
    s.take(exact(':'));
    s.take(blanks);
    if (!s.ok()) return s.finish(Frame{});

    // Exactly 2 × length characters of hexadecimal text, all of them present.
    const std::string_view rest = s.rest();
    const std::uint64_t text_length = std::uint64_t{length} * 2;
    if (text_length > rest.size()) return no_match<Frame>();
    std::vector<std::uint8_t> packet;
    if (!hex::decode_pairs(rest.substr(0, text_length), packet)) return no_match<Frame>();

    return finish_frame(rest.substr(text_length), time, channel, rx, std::move(packet), LinkTypes::Ethernet);
}

Parsed<Frame> can_body(const TimeNumber& time, std::string_view text) {
    Sequence s(text);
    const std::string_view channel = s.take(digits);
    s.take(blanks1);
    const std::uint32_t id = s.take(hex_u32);
    const bool extended = s.maybe(exact('x')).has_value();
    s.take(blanks1);
    const bool rx = s.take(direction);
    s.take(blanks1);
    s.maybe(data_marker);
    const std::uint8_t dlc = s.take(dec_u8);
    if (!s.ok()) return s.finish(Frame{});

    std::vector<std::uint8_t> packet = new_packet(can_header_size, dlc, s.rest());
    s.take(payload(dlc, packet));
    if (!s.ok()) return s.finish(Frame{});
    if (!encode_can(packet, id, extended, dlc)) return no_match<Frame>();
    return finish_frame(s.rest(), time, channel, rx, std::move(packet), LinkTypes::CanSocketCan);
}

Parsed<Frame> canfd_body(const TimeNumber& time, std::string_view text) {
    constexpr std::uint32_t max_data = 64;
    Sequence s(text);
    s.take(keyword("CANFD"));
    s.take(blanks1);
    const std::string_view channel = s.take(digits);
    s.take(blanks1);
    const bool rx = s.take(direction);
    s.take(blanks1);
    const std::uint32_t id = s.take(hex_u32);
    const bool extended = s.maybe(exact('x')).has_value();
    s.take(blanks1);
    s.maybe(message_name);
    const std::uint8_t brs = s.take(dec_u8);
    s.take(blanks1);
    const std::uint8_t esi = s.take(dec_u8);
    s.take(blanks1);
    s.take(read_hex_field);  // the DLC code; the length below says the same
    const std::uint32_t length = s.take(dec_u32);
    if (length > max_data) s.reject();
    if (!s.ok()) return s.finish(Frame{});

    std::vector<std::uint8_t> packet = new_packet(can_header_size, length, s.rest());
    s.take(payload(length, packet));
    if (!s.ok()) return s.finish(Frame{});
    if (!encode_canfd(packet, id, extended, brs != 0, esi != 0)) return no_match<Frame>();
    return finish_frame(s.rest(), time, channel, rx, std::move(packet), LinkTypes::CanSocketCan);
}

// "L" directly followed by the channel digits, or by "i" when no digit follows.
Parsed<std::string_view> lin_bus(std::string_view text) {
    Sequence s(text);
    s.take(keyword("L"));
    s.take(first_of(digits, keyword("i")));
    if (!s.ok()) return s.finish(std::string_view{});
    return s.finish(text.substr(0, text.size() - s.rest().size()));
}

Parsed<Frame> lin_body(const TimeNumber& time, std::string_view text) {
    constexpr std::uint32_t max_id = 0xFF;
    constexpr std::uint8_t max_dlc = 15;
    Sequence s(text);
    const std::string_view bus = s.take(lin_bus);
    s.take(blanks1);
    const std::uint32_t id = s.take(hex_u32);
    s.maybe(exact('x'));
    s.take(blanks1);
    const bool rx = s.take(direction);
    s.take(blanks1);
    s.maybe(data_marker);
    const std::uint8_t dlc = s.take(dec_u8);
    if (id > max_id || dlc > max_dlc) s.reject();
    if (!s.ok()) return s.finish(Frame{});

    std::vector<std::uint8_t> packet = new_packet(lin_header_size, dlc, s.rest());
    s.take(payload(dlc, packet));
    s.take(blanks1);
    const std::uint8_t checksum = s.take(lin_checksum);
    if (!s.ok()) return s.finish(Frame{});
    if (!encode_lin(packet, id, dlc, checksum)) return no_match<Frame>();
    return finish_frame(s.rest(), time, bus, rx, std::move(packet), LinkTypes::Lin);
}

// The optional trailer of a FlexRay line: read only for the widths of its numbers.
void flexray_trailer(Sequence& s) {
    s.maybe(blanks1);
    s.maybe(hex_u32);
    s.maybe(blanks1);
    s.maybe(first_of(keyword("0"), keyword("1")));
    s.maybe(blanks1);
    s.maybe(dec_u32);
}

Parsed<Frame> flexray_body(const TimeNumber& time, std::string_view text) {
    constexpr std::uint32_t max_frame_id = 0x7FF;
    constexpr std::uint32_t max_payload = 254;
    constexpr std::uint32_t max_cycle = 63;
    Sequence s(text);
    const std::string_view bus = s.take(keyword("FR"));
    s.take(blanks1);
    s.take(keyword("RMSG"));
    s.take(blanks1);
    for (int i = 0; i < 3; ++i) s.take(read_hex_field);
    FlexrayHeader header;
    header.channel = s.take(hex_u32);
    s.take(blanks1);
    header.frame_id = s.take(hex_u32);
    s.take(blanks1);
    header.cycle = s.take(hex_u32);
    s.take(blanks1);
    const bool rx = s.take(direction);
    s.take(blanks1);
    s.take(digits);
    s.take(blanks1);
    header.frame_flags = s.take(hex_u32);
    s.take(blanks1);
    for (int i = 0; i < 2; ++i) s.take(read_hex_field);
    header.header_crc = s.take(hex_u32);
    s.take(blanks1);
    s.take(symbol_name);
    s.take(blanks1);
    header.payload_length = s.take(hex_u32);
    s.take(blanks1);
    s.take(hex_u32);
    if (header.frame_id > max_frame_id || header.payload_length > max_payload || header.cycle > max_cycle) s.reject();
    if (!s.ok()) return s.finish(Frame{});

    std::vector<std::uint8_t> packet = new_packet(flexray_header_size, header.payload_length, s.rest());
    s.take(payload(header.payload_length, packet));
    flexray_trailer(s);
    if (!s.ok()) return s.finish(Frame{});
    if (!encode_flexray(packet, header)) return no_match<Frame>();
    return finish_frame(s.rest(), time, bus, rx, std::move(packet), LinkTypes::Flexray);
}

// The kinds in the order they are tried, each with the characters its first
// element can begin with; a kind that cannot match is passed over unasked.
struct FrameKind {
    std::string_view first_characters;
    FrameBody body;
};

constexpr FrameKind frame_kinds[] = {
    {"Ee", eth_body},
    {"0123456789", can_body},
    {"Cc", canfd_body},
    {"Ll", lin_body},
    {"Ff", flexray_body},
};

}  // namespace

Parsed<Frame> frame_line(std::string_view line) {
    const auto start = line_start(line);
    if (!start) return {start.outcome, {}, Frame{}};
    if (start.rest.empty()) return no_match<Frame>();
    const char first = start.rest.front();
    for (const FrameKind& kind : frame_kinds) {
        if (kind.first_characters.find(first) == std::string_view::npos) continue;
        auto frame = kind.body(start.value, start.rest);
        if (frame.outcome != Outcome::no_match) return frame;
    }
    return no_match<Frame>();
}

Parsed<Frame> eth_line(std::string_view line) { return with_start(line, eth_body); }
Parsed<Frame> can_line(std::string_view line) { return with_start(line, can_body); }
Parsed<Frame> canfd_line(std::string_view line) { return with_start(line, canfd_body); }
Parsed<Frame> lin_line(std::string_view line) { return with_start(line, lin_body); }
Parsed<Frame> flexray_line(std::string_view line) { return with_start(line, flexray_body); }

}  // namespace scrivel::parser
