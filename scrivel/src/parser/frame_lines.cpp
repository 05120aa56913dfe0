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

// What follows the common start of a frame line, given the time it carried.
using FrameBody = Parsed<Frame> (*)(const TimeNumber& time, std::string_view text);

Parsed<TimeNumber> line_start(std::string_view line) {
    Sequence s(line);
    s.take(blanks);
    const TimeNumber time = s.take(time_number);
    s.take(blanks1);
    return s.finish(time);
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

// A zeroed packet: a header and count data bytes behind it. Empty when the
// text cannot hold that many bytes (a blank and a digit each at least), so
// that storage follows the text, never the count alone.
std::vector<std::uint8_t> new_packet(std::size_t header_size, std::uint32_t count, std::string_view text) {
    if (count > text.size() / 2) return {};
    return std::vector<std::uint8_t>(header_size + count);
}

// The frame of a line read in full up to rest, built in place.
Parsed<Frame> finish_frame(std::string_view rest, const TimeNumber& time, std::string_view key_text,
                           std::optional<bool> rx, std::vector<std::uint8_t> packet, LinkTypes link_type) {
    Parsed<Frame> frame{Outcome::matched, rest, Frame{}};
    if (!assign_bus_key(frame.value.bus, key_text)) return no_match<Frame>();
    frame.value.timestamp = time;
    frame.value.rx = rx;
    frame.value.data = std::move(packet);
    frame.value.link_type = link_type;
    return frame;
}

// The payload is hexadecimal text whatever the trace's base.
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

// The frame of a line that has the word "ErrorFrame" where other lines have
// their identifier, whatever follows the word; rest is the text behind it.
Parsed<Frame> error_frame(std::string_view rest, const TimeNumber& time, std::string_view channel,
                          std::optional<bool> rx) {
    return finish_frame(rest, time, channel, rx, can_error_frame(), LinkTypes::CanSocketCan);
}

// blanks+ and a number of the trace's base standing alone: the DLC that may
// follow the "r" of a remote frame. Other text there is no DLC.
template <NumberBase Base>
Parsed<std::uint8_t> remote_dlc(std::string_view text) {
    Sequence s(text);
    s.take(blanks1);
    const std::uint8_t dlc = s.take(alone(based_u8<Base>));
    return s.finish(dlc);
}

template <NumberBase Base>
Parsed<Frame> can_body(const TimeNumber& time, std::string_view text) {
    Sequence s(text);
    const std::string_view channel = s.take(digits);
    s.take(blanks1);
    if (!s.ok()) return s.finish(Frame{});
    if (s.maybe(word("ErrorFrame"))) return error_frame(s.rest(), time, channel, std::nullopt);

    const std::uint32_t id = s.take(based_u32<Base>);
    const bool extended = s.maybe(exact('x')).has_value();
    s.take(blanks1);
    const bool rx = s.take(direction);
    s.take(blanks1);
    // A remote frame carries a DLC, if any, but no data.
    const bool remote = s.maybe(word("r")).has_value();
    std::uint8_t dlc = 0;
    if (remote) {
        dlc = s.maybe(remote_dlc<Base>).value_or(0);
    } else {
        s.maybe(data_marker);
        dlc = s.take(based_u8<Base>);
    }
    if (dlc > max_classic_dlc) s.reject();
    if (!s.ok()) return s.finish(Frame{});

    // Room for as many bytes as the DLC says: those not on the line stay zero.
    const std::uint8_t count = remote ? 0 : std::min(dlc, max_classic_data);
    std::vector<std::uint8_t> packet(can_header_size + dlc);
    s.take(payload<Base>(count, packet.data() + can_header_size));
    if (!s.ok()) return s.finish(Frame{});
    if (!encode_can(packet, id, extended, dlc, remote)) return no_match<Frame>();
    return finish_frame(s.rest(), time, channel, rx, std::move(packet), LinkTypes::CanSocketCan);
}

// One column behind the data of a CAN FD line: blanks+ and a number of the
// base standing alone that fits 32 bits. Scanned directly, as every CAN FD
// line of a measurement tool has eight of them.
template <unsigned Base>
[[gnu::always_inline]] inline bool column(const char*& p, const char* end, std::uint32_t& value) {
    if (p == end || !text::is_blank(*p)) return false;
    do ++p; while (p != end && text::is_blank(*p));
    const char* const first = p;
    std::uint64_t v = 0;
    for (; p != end; ++p) {
        const auto digit = static_cast<unsigned>(hex::digit_value(*p));  // far above 15 for no digit
        if (digit >= Base) break;
        v = v * Base + digit;
        if (v > 0xFFFFFFFF) return false;
    }
    if (p == first || (p != end && !text::is_blank(*p))) return false;
    value = static_cast<std::uint32_t>(v);
    return true;
}

// The flags word among the eight columns that measurement tools write behind
// the data of a CAN FD line: message duration and message length in bits in
// decimal, then in hexadecimal the flags, the CRC and four bit-timing words.
// None unless exactly these eight follow, as on a line edited by hand.
std::optional<std::uint32_t> canfd_flags_word(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint32_t duration = 0, bits = 0, flags = 0, crc = 0, timing = 0;
    if (!column<10>(p, end, duration) || !column<10>(p, end, bits) || !column<16>(p, end, flags) ||
        !column<16>(p, end, crc))
        return std::nullopt;
    for (int i = 0; i < 4; ++i) {
        if (!column<16>(p, end, timing)) return std::nullopt;
    }
    while (p != end && text::is_blank(*p)) ++p;
    if (p != end) return std::nullopt;
    return flags;
}

template <NumberBase Base>
Parsed<Frame> canfd_body(const TimeNumber& time, std::string_view text) {
    constexpr std::uint32_t max_data = 64;
    Sequence s(text);
    s.take(keyword("CANFD"));
    s.take(blanks1);
    const std::string_view channel = s.take(digits);
    s.take(blanks1);
    const bool rx = s.take(direction);
    s.take(blanks1);
    if (!s.ok()) return s.finish(Frame{});
    if (s.maybe(word("ErrorFrame"))) return error_frame(s.rest(), time, channel, rx);

    const std::uint32_t id = s.take(based_u32<Base>);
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
    if (packet.empty()) return no_match<Frame>();
    s.take(payload<Base>(length, packet.data() + can_header_size));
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

template <NumberBase Base>
Parsed<Frame> lin_body(const TimeNumber& time, std::string_view text) {
    constexpr std::uint32_t max_id = 0xFF;
    constexpr std::uint8_t max_dlc = 15;
    Sequence s(text);
    const std::string_view bus = s.take(lin_bus);
    s.take(blanks1);
    const std::uint32_t id = s.take(based_u32<Base>);
    s.maybe(exact('x'));
    s.take(blanks1);
    const bool rx = s.take(direction);
    s.take(blanks1);
    s.maybe(data_marker);
    const std::uint8_t dlc = s.take(dec_u8);
    if (id > max_id || dlc > max_dlc) s.reject();
    if (!s.ok()) return s.finish(Frame{});

    std::vector<std::uint8_t> packet = new_packet(lin_header_size, dlc, s.rest());
    if (packet.empty()) return no_match<Frame>();
    s.take(payload<Base>(dlc, packet.data() + lin_header_size));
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
    if (packet.empty()) return no_match<Frame>();
    s.take(payload(header.payload_length, packet.data() + flexray_header_size));
    flexray_trailer(s);
    if (!s.ok()) return s.finish(Frame{});
    if (!encode_flexray(packet, header)) return no_match<Frame>();
    return finish_frame(s.rest(), time, bus, rx, std::move(packet), LinkTypes::Flexray);
}

// A frame kind: the characters its first element can begin with, and its
// body for hexadecimal and for decimal traces.
struct FrameKind {
    std::string_view first_characters;
    FrameBody hex_body;
    FrameBody dec_body;

    FrameBody body(NumberBase base) const { return base == NumberBase::hex ? hex_body : dec_body; }
};

constexpr FrameKind eth_kind{"Ee", eth_body, eth_body};
constexpr FrameKind can_kind{"0123456789", can_body<NumberBase::hex>, can_body<NumberBase::dec>};
constexpr FrameKind canfd_kind{"Cc", canfd_body<NumberBase::hex>, canfd_body<NumberBase::dec>};
constexpr FrameKind lin_kind{"Ll", lin_body<NumberBase::hex>, lin_body<NumberBase::dec>};
constexpr FrameKind flexray_kind{"Ff", flexray_body, flexray_body};

// In the order they are tried.
constexpr FrameKind frame_kinds[] = {eth_kind, can_kind, canfd_kind, lin_kind, flexray_kind};

// A whole line of one kind: the common start, then the kind's body.
Parsed<Frame> kind_line(const FrameKind& kind, std::string_view line, NumberBase base) {
    const auto start = line_start(line);
    if (!start) return {start.outcome, {}, Frame{}};
    return kind.body(base)(start.value, start.rest);
}

}  // namespace

Parsed<Frame> eth_line(std::string_view line, NumberBase base) { return kind_line(eth_kind, line, base); }
Parsed<Frame> can_line(std::string_view line, NumberBase base) { return kind_line(can_kind, line, base); }
Parsed<Frame> canfd_line(std::string_view line, NumberBase base) { return kind_line(canfd_kind, line, base); }
Parsed<Frame> lin_line(std::string_view line, NumberBase base) { return kind_line(lin_kind, line, base); }
Parsed<Frame> flexray_line(std::string_view line, NumberBase base) { return kind_line(flexray_kind, line, base); }

// The same as trying the five kinds in order, each from the start of the
// line, with the common start read once. No two kinds begin with the same
// character, so at most one kind gets past its first element; the others
// are passed over unasked.
Parsed<Frame> frame_line(std::string_view line, NumberBase base) {
    const auto start = line_start(line);
    if (!start) return {start.outcome, {}, Frame{}};
    if (start.rest.empty()) return no_match<Frame>();
    const char first = start.rest.front();
    for (const FrameKind& kind : frame_kinds) {
        if (kind.first_characters.find(first) == std::string_view::npos) continue;
        auto frame = kind.body(base)(start.value, start.rest);
        if (frame.outcome != Outcome::no_match) return frame;
    }
    return no_match<Frame>();
}

Parsed<TimeNumber> line_time(std::string_view line) { return line_start(line); }

}  // namespace scrivel::parser
