#include "frame_lines.h"

#include "encodings.h"
#include "hex.h"
#include "primitives.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace scrivel::parser {

namespace {

// What follows the common start of a frame line, given the time it carried
// and the number base of the trace.
using FrameBody = Parsed<Frame> (*)(const TimeNumber& time, std::string_view text, NumberBase base);

Parsed<TimeNumber> line_start(std::string_view line) {
    Sequence s(line);
    s.take(blanks);
    const TimeNumber time = s.take(time_number);
    s.take(blanks1);
    return s.finish(time);
}

Parsed<Frame> with_start(std::string_view line, NumberBase base, FrameBody body) {
    const auto start = line_start(line);
    if (!start) return {start.outcome, {}, Frame{}};
    return body(start.value, start.rest, base);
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
Parsed<Frame> finish_frame(std::string_view rest, const TimeNumber& time, std::string_view key_text, std::optional<bool> rx,
                           std::vector<std::uint8_t> packet, LinkTypes link_type) {
    auto key = bus_key(key_text);
    if (!key) return no_match<Frame>();
    return matched(rest, Frame{time, std::move(*key), rx, std::move(packet), link_type});
}

// The payload is hexadecimal text whatever the trace's base.
Parsed<Frame> eth_body(const TimeNumber& time, std::string_view text, NumberBase) {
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

// A classic error frame, "ErrorFrame" and anything behind it, in place of
// the identifier.
Parsed<Frame> error_frame(std::string_view text, const TimeNumber& time, std::string_view channel,
                          std::optional<bool> rx) {
    const auto taken = word("ErrorFrame")(text);
    if (!taken) return no_match<Frame>();
    return finish_frame(taken.rest, time, channel, rx, can_error_frame(), LinkTypes::CanSocketCan);
}

// blanks+ and a number of the trace's base standing alone: the DLC that may
// follow the "r" of a remote frame. Other text there is no DLC.
auto remote_dlc(NumberBase base) {
    return [base](std::string_view text) -> Parsed<std::uint8_t> {
        Sequence s(text);
        s.take(blanks1);
        const std::uint8_t dlc = s.take(u8_in(base));
        if (s.ok() && !s.rest().empty() && !text::is_blank(s.rest().front())) s.reject();
        return s.finish(dlc);
    };
}

Parsed<Frame> can_body(const TimeNumber& time, std::string_view text, NumberBase base) {
    Sequence s(text);
    const std::string_view channel = s.take(digits);
    s.take(blanks1);
    if (!s.ok()) return s.finish(Frame{});
    if (auto error = error_frame(s.rest(), time, channel, std::nullopt)) return error;

    const std::uint32_t id = s.take(u32_in(base));
    const bool extended = s.maybe(exact('x')).has_value();
    s.take(blanks1);
    const bool rx = s.take(direction);
    s.take(blanks1);
    // A remote frame carries a DLC, if any, but no data.
    const bool remote = s.maybe(word("r")).has_value();
    std::uint8_t dlc = 0;
    if (remote) {
        dlc = s.maybe(remote_dlc(base)).value_or(0);
    } else {
        s.maybe(data_marker);
        dlc = s.take(u8_in(base));
    }
    if (dlc > max_classic_dlc) s.reject();
    if (!s.ok()) return s.finish(Frame{});

    const std::uint8_t count = remote ? 0 : std::min(dlc, max_classic_data);
    std::vector<std::uint8_t> packet;
    packet.reserve(can_header_size + dlc);
    packet.resize(can_header_size);
    s.take(payload(count, packet, base));
    if (!s.ok()) return s.finish(Frame{});
    if (!encode_can(packet, id, extended, dlc, remote)) return no_match<Frame>();
    return finish_frame(s.rest(), time, channel, rx, std::move(packet), LinkTypes::CanSocketCan);
}

// blanks+ and a number standing alone.
template <class Number>
auto column(Parsed<Number> (*number)(std::string_view)) {
    return [number](std::string_view text) -> Parsed<Number> {
        Sequence s(text);
        s.take(blanks1);
        const Number value = s.take(number);
        if (s.ok() && !s.rest().empty() && !text::is_blank(s.rest().front())) s.reject();
        return s.finish(value);
    };
}

// The flags word among the eight columns that measurement tools write behind
// the data of a CAN FD line: message duration, message length in bits, flags,
// CRC and four bit-timing words. None unless exactly these eight follow, as
// on a line edited by hand.
std::optional<std::uint32_t> canfd_flags_word(std::string_view text) {
    Sequence s(text);
    s.take(column(dec_u32));  // duration
    s.take(column(dec_u32));  // length in bits
    const std::uint32_t flags = s.take(column(hex_u32));
    for (int i = 0; i < 5; ++i) s.take(column(hex_u32));  // CRC and bit timings
    s.take(blanks);
    if (!s.ok() || !s.rest().empty()) return std::nullopt;
    return flags;
}

Parsed<Frame> canfd_body(const TimeNumber& time, std::string_view text, NumberBase base) {
    constexpr std::uint32_t max_data = 64;
    Sequence s(text);
    s.take(keyword("CANFD"));
    s.take(blanks1);
    const std::string_view channel = s.take(digits);
    s.take(blanks1);
    const bool rx = s.take(direction);
    s.take(blanks1);
    if (!s.ok()) return s.finish(Frame{});
    if (auto error = error_frame(s.rest(), time, channel, rx)) return error;

    const std::uint32_t id = s.take(u32_in(base));
    const bool extended = s.maybe(exact('x')).has_value();
    s.take(blanks1);
    s.maybe(message_name);
    const std::uint8_t brs = s.take(dec_u8);
    s.take(blanks1);
    const std::uint8_t esi = s.take(dec_u8);
    s.take(blanks1);
    // The DLC code, in either base: the length below says the same.
    s.take(read_hex_field);
    const std::uint32_t length = s.take(dec_u32);
    if (length > max_data) s.reject();
    if (!s.ok()) return s.finish(Frame{});

    std::vector<std::uint8_t> packet = new_packet(can_header_size, length, s.rest());
    s.take(payload(length, packet, base));
    if (!s.ok()) return s.finish(Frame{});
    // Without the flags word, every CAN FD line is an FD data frame.
    const auto flags_word = canfd_flags_word(s.rest());
    const CanFdFlags flags = flags_word ? canfd_flags(*flags_word, length) : CanFdFlags{true, brs != 0, esi != 0, false};
    if (!encode_canfd(packet, id, extended, flags)) return no_match<Frame>();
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

Parsed<Frame> lin_body(const TimeNumber& time, std::string_view text, NumberBase base) {
    constexpr std::uint32_t max_id = 0xFF;
    constexpr std::uint8_t max_dlc = 15;
    Sequence s(text);
    const std::string_view bus = s.take(lin_bus);
    s.take(blanks1);
    const std::uint32_t id = s.take(u32_in(base));
    s.maybe(exact('x'));
    s.take(blanks1);
    const bool rx = s.take(direction);
    s.take(blanks1);
    s.maybe(data_marker);
    const std::uint8_t dlc = s.take(dec_u8);
    if (id > max_id || dlc > max_dlc) s.reject();
    if (!s.ok()) return s.finish(Frame{});

    std::vector<std::uint8_t> packet = new_packet(lin_header_size, dlc, s.rest());
    s.take(payload(dlc, packet, base));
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

// Its fields stay hexadecimal whatever the trace's base.
Parsed<Frame> flexray_body(const TimeNumber& time, std::string_view text, NumberBase) {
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

Parsed<Frame> frame_line(std::string_view line, NumberBase base) {
    const auto start = line_start(line);
    if (!start) return {start.outcome, {}, Frame{}};
    if (start.rest.empty()) return no_match<Frame>();
    const char first = start.rest.front();
    for (const FrameKind& kind : frame_kinds) {
        if (kind.first_characters.find(first) == std::string_view::npos) continue;
        auto frame = kind.body(start.value, start.rest, base);
        if (frame.outcome != Outcome::no_match) return frame;
    }
    return no_match<Frame>();
}

Parsed<TimeNumber> line_time(std::string_view line) { return line_start(line); }

Parsed<Frame> eth_line(std::string_view line, NumberBase base) { return with_start(line, base, eth_body); }
Parsed<Frame> can_line(std::string_view line, NumberBase base) { return with_start(line, base, can_body); }
Parsed<Frame> canfd_line(std::string_view line, NumberBase base) { return with_start(line, base, canfd_body); }
Parsed<Frame> lin_line(std::string_view line, NumberBase base) { return with_start(line, base, lin_body); }
Parsed<Frame> flexray_line(std::string_view line, NumberBase base) { return with_start(line, base, flexray_body); }

}  // namespace scrivel::parser
