/*
 * Writes the three pcapng block kinds. Each block's total length appears at both its start and its
 * end, and write_padding keeps every block a multiple of four bytes long.
 */
#include "pcapng_writer.h"

namespace scrivel::lib {

namespace {

constexpr std::uint32_t section_header_type = 0x0A0D0D0A;
constexpr std::uint32_t section_header_length = 28;
constexpr std::uint32_t byte_order_magic = 0x1A2B3C4D;
constexpr std::uint32_t interface_description_type = 1;
constexpr std::uint32_t enhanced_packet_type = 6;
constexpr std::uint32_t snapshot_length = 0xFFFF0000;
constexpr std::uint16_t option_if_name = 2;
constexpr std::uint16_t option_epb_flags = 2;
// Direction inbound; or outbound with the reception type field also set to
// 2; or, for a line that names no direction, not given.
constexpr std::uint32_t flags_inbound = 1;
constexpr std::uint32_t flags_outbound = 10;
constexpr std::uint32_t flags_no_direction = 0;

// Rounds up to a multiple of four: 28 stays 28, and 29 becomes 32.
constexpr std::uint32_t padded(std::uint32_t count) { return (count + 3) & ~std::uint32_t{3}; }

}  // namespace

void write_section_header(ByteWriter& writer) {
    writer.u32(section_header_type);
    writer.u32(section_header_length);
    writer.u32(byte_order_magic);
    writer.u16(1);  // major version
    writer.u16(0);  // minor version
    writer.u32(0xFFFFFFFF);  // section length -1: not given
    writer.u32(0xFFFFFFFF);
    writer.u32(section_header_length);
}

void write_bus(ByteWriter& writer, parser::Interface interface) {
    const auto name_size = static_cast<std::uint32_t>(interface.name.size());
    // 24 bytes are fixed: the type, the length, the link type, the reserved field, the snapshot
    // length, the option header and the closing length. A 5-byte name gives padded(29) = 32, with
    // three zero bytes after the name.
    const std::uint32_t total = padded(name_size + 24);
    writer.u32(interface_description_type);
    writer.u32(total);
    writer.u16(static_cast<std::uint16_t>(interface.link_type));
    writer.u16(0);
    writer.u32(snapshot_length);
    writer.u16(option_if_name);
    writer.u16(static_cast<std::uint16_t>(name_size));
    writer.bytes(reinterpret_cast<const std::uint8_t*>(interface.name.data()), interface.name.size());
    write_padding(writer, name_size + 24);
    writer.u32(total);
}

void write_packet(ByteWriter& writer, std::uint32_t interface_number, std::uint64_t timestamp_us,
                  const parser::Frame& frame) {
    const auto size = static_cast<std::uint32_t>(frame.data.size());
    // 40 bytes are fixed: seven 32-bit header fields, the 8-byte flags option and the closing
    // length. 5 data bytes give 48, with three padding bytes right after the data; the 28 header
    // bytes before the data and the 40 differ by a multiple of four, so the padding also aligns
    // the data's end.
    const std::uint32_t total = padded(size + 40);
    writer.u32(enhanced_packet_type);
    writer.u32(total);
    writer.u32(interface_number);
    // The high 32 bits of the timestamp come first, then the low 32.
    writer.u32(static_cast<std::uint32_t>(timestamp_us >> 32));
    writer.u32(static_cast<std::uint32_t>(timestamp_us));
    writer.u32(size);  // captured length
    writer.u32(size);  // original length: frames are never cut
    writer.bytes(frame.data.data(), frame.data.size());
    write_padding(writer, size + 40);
    writer.u16(option_epb_flags);
    writer.u16(4);
    writer.u32(!frame.rx ? flags_no_direction : *frame.rx ? flags_inbound : flags_outbound);
    writer.u32(total);
}

void write_padding(ByteWriter& writer, std::uint32_t count) {
    for (std::uint32_t i = count; i < padded(count); ++i) writer.u8(0);
}

}  // namespace scrivel::lib
