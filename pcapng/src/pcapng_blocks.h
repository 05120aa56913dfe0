// Writing, reading, parsing and freeing whole blocks.
#pragma once

#include <cstdint>

#include "pcapng_internal.h"
#include "pcapng_io.h"

void pcapng_free_block(pcapng_block* block);
// Frees one node and its value; its successors are left alone.
void pcapng_free_option(pcapng_option* option);
// Frees a node and every node after it.
void __free_option(pcapng_option* option);

// Writes the block in host byte order with one stream write. Returns its
// total length, or 0 when nothing was written: a null argument, lengths that
// disagree with the contents, or a stream that took fewer bytes.
uint32_t pcapng_write_block(pcapng_io_stream* stream, const pcapng_block* block);

// Frees the block held in *place, then puts the stream's next block there, or
// leaves *place null at the end of the stream or on damage. *swap is set at
// each section header to whether that section's byte order is not the host's
// and is used for every block after it.
void pcapng_read_block(pcapng_io_stream* stream, pcapng_block** place, bool* swap);

// Fills the body and options of a block whose type and total length are set,
// from its raw body (total length - 12 bytes). False when the block is too
// short for its type or memory runs out.
bool parse_by_type(pcapng_block* block, const uint8_t* raw, bool swap);

// The option list held in remaining bytes at position; never reads past them.
pcapng_option* __parse_options(const uint8_t* position, uint64_t remaining, bool swap);

// In-place byte swaps of parsed bodies (when swap is set).
void fix_endianness_section_header(uint8_t* body, bool swap);
void fix_endianness_interface_description_block(uint8_t* body, bool swap);
void fix_endianness_enhanced_packet_block(uint8_t* body, bool swap);
void fix_endianness_simple_packet_block(uint8_t* body, bool swap);
void fix_endianness_option(uint8_t* option_header, bool swap);
