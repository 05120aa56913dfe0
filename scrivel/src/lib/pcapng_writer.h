// The pcapng blocks of the output, written field by field in little-endian
// order: one section header, interface descriptions and enhanced packets
// with microsecond timestamps (the pcapng default resolution).
#pragma once

#include "byte_writer.h"

#include "../parser/records.h"

#include <cstdint>

namespace scrivel::lib {

void write_section_header(ByteWriter& writer);

// An interface description block: the link type and the if_name option.
// The name must fit the 16-bit option length.
void write_bus(ByteWriter& writer, parser::Interface interface);

// An enhanced packet block with the epb_flags option for the direction, also
// when the frame has none (the option then says so).
void write_packet(ByteWriter& writer, std::uint32_t interface_number, std::uint64_t timestamp_us,
                  const parser::Frame& frame);

// The zero bytes that bring count, the length so far of a block that ends in
// a variable field, up to a multiple of four.
void write_padding(ByteWriter& writer, std::uint32_t count);

}  // namespace scrivel::lib
