/*
 * Reads, writes, parses and frees pcapng blocks and their option lists. pcapng_read_block takes
 * the type and length head, and for a section header the byte-order magic that sets *swap. It
 * checks the length, then reads the rest of the body and the trailing length copy into a temporary
 * raw buffer. parse_by_type copies the fixed body, turning it to host order through the
 * fix_endianness functions, and hands what follows it to __parse_options, which builds a singly
 * linked list whose values stay in file byte order. pcapng_write_block does the reverse in one
 * buffer, and the free functions release blocks and their option chains.
 */
#include "pcapng_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kModule = "pcapng_blocks";

// Smallest total length accepted for each type; a type not listed here needs only the 12 bytes of
// type, length and trailer.
uint32_t minimum_length(uint32_t type) {
    switch (type) {
    case PCAPNG_SECTION_HEADER_BLOCK: return PCAPNG_SHB_MIN_LENGTH;
    case PCAPNG_INTERFACE_DESCRIPTION_BLOCK: return PCAPNG_IDB_MIN_LENGTH;
    case PCAPNG_ENHANCED_PACKET_BLOCK: return PCAPNG_EPB_MIN_LENGTH;
    case PCAPNG_SIMPLE_PACKET_BLOCK: return PCAPNG_SPB_MIN_LENGTH;
    default: return PCAPNG_MIN_BLOCK_LENGTH;
    }
}

// A negative return or a short read both count as failure, so end of stream and truncation are
// handled alike.
bool read_exactly(pcapng_io_stream* stream, void* buffer, size_t length) {
    return pcapng_io_read(stream, buffer, length) == static_cast<int64_t>(length);
}

// Null when out of memory; every caller checks it.
uint8_t* copy_of(const uint8_t* bytes, size_t size) {
    auto* copy = static_cast<uint8_t*>(std::malloc(size));
    if (copy) std::memcpy(copy, bytes, size);
    return copy;
}

// Loads the field with the swap applied and stores it back, so with swap set the bytes are
// reversed in place.
void swap16_at(uint8_t* p, bool swap) { pcapng_store16(p, pcapng_load16(p, swap)); }
void swap32_at(uint8_t* p, bool swap) { pcapng_store32(p, pcapng_load32(p, swap)); }
void swap64_at(uint8_t* p, bool swap) { pcapng_store64(p, pcapng_load64(p, swap)); }

// Options at raw + offset up to the end of the block's body.
pcapng_option* options_after(const pcapng_block* block, const uint8_t* raw, uint32_t offset, bool swap) {
    // The bytes between the 8-byte head and the 4-byte trailer, that is, the body with its
    // options.
    uint64_t raw_size = block->block_total_length - PCAPNG_MIN_BLOCK_LENGTH;
    // An offset at or past the end means the fixed part fills the whole block and there are no
    // options.
    if (offset >= raw_size) return nullptr;
    uint64_t remaining = raw_size - offset;
    // Fewer than 4 bytes cannot hold an option header; for example, an interface description with
    // 8 raw bytes and offset 8 yields no list.
    return remaining > 3 ? __parse_options(raw + offset, remaining, swap) : nullptr;
}

}  // namespace

// Frees only this node; next_option is not followed.
void pcapng_free_option(pcapng_option* option) {
    if (!option) return;
    std::free(option->data);
    std::free(option);
}

// The next pointer is saved before the node is freed, because the node's memory is gone
// afterwards.
void __free_option(pcapng_option* option) {
    while (option) {
        pcapng_option* next = option->next_option;
        pcapng_free_option(option);
        option = next;
    }
}

void pcapng_free_block(pcapng_block* block) {
    if (!block) return;
    __free_option(block->options);
    std::free(block->block_body);
    std::free(block);
}

uint32_t pcapng_write_block(pcapng_io_stream* stream, const pcapng_block* block) {
    if (!stream || !block) return 0;
    // The total must cover the 12 framing bytes plus the serialised options, be a multiple of 4
    // and stay within the maximum; whatever is left is the body, so a total of 32 with 8 bytes of
    // options leaves a 12-byte body.
    uint64_t total = block->block_total_length;
    uint64_t options_size = __get_option_total_size(block->options);
    if (total < PCAPNG_MIN_BLOCK_LENGTH + options_size || total % 4 != 0 || total > PCAPNG_MAX_BLOCK_LENGTH) {
        pcapng_report_error(kModule, "pcapng_write_block", 60, "\"PCAPNG block length does not match its contents\"");
        return 0;
    }
    uint64_t body_size = total - PCAPNG_MIN_BLOCK_LENGTH - options_size;
    // A body the length calls for but that is not there is refused instead of being read through a
    // null pointer.
    if (body_size > 0 && !block->block_body) {
        pcapng_report_null(kModule, "pcapng_write_block", 61);
        return 0;
    }

    // The whole block is assembled here so that it goes out in a single stream write.
    auto* buffer = static_cast<uint8_t*>(std::malloc(total));
    if (!buffer) return 0;
    pcapng_store32(buffer, block->block_type);
    pcapng_store32(buffer + 4, block->block_total_length);
    if (body_size > 0) std::memcpy(buffer + 8, block->block_body, body_size);
    // The options follow the body directly; the trailing length copy then takes the last 4 bytes.
    serialise_options(block->options, buffer + 8 + body_size);
    pcapng_store32(buffer + total - 4, block->block_total_length);
    // A short write gives 0 even though part of the block may already be in the stream.
    bool written = pcapng_io_write(stream, buffer, total) == static_cast<int64_t>(total);
    std::free(buffer);
    return written ? block->block_total_length : 0;
}

void pcapng_read_block(pcapng_io_stream* stream, pcapng_block** place, bool* swap) {
    if (!place) return;
    // The old block is freed first, so on every failure below *place is null and a caller reusing
    // the same pointer in a loop leaks nothing.
    pcapng_free_block(*place);
    *place = nullptr;
    if (!stream || !swap) return;

    // Room for the type, the length and, in a section header, the byte-order magic that follows
    // them.
    uint8_t head[12];
    if (!read_exactly(stream, head, 8)) return;
    // The section header type reads the same in either byte order, so it is recognised before the
    // section's order is known.
    const bool section = pcapng_load32(head, false) == PCAPNG_SECTION_HEADER_BLOCK;
    if (section) {
        // When the magic does not match in host order the section is in the other order, and *swap
        // stays set for every block until the next section header.
        if (!read_exactly(stream, head + 8, 4)) return;
        *swap = pcapng_load32(head + 8, false) != PCAPNG_BYTE_ORDER_MAGIC;
    }
    const uint32_t type = pcapng_load32(head, *swap);
    const uint32_t total = pcapng_load32(head + 4, *swap);

    // Everything the length field claims is checked before anything is allocated.
    if (total < minimum_length(type) || total % 4 != 0 || total > PCAPNG_MAX_BLOCK_LENGTH) return;

    const size_t raw_size = total - PCAPNG_MIN_BLOCK_LENGTH;
    // At least one byte is asked for, so an empty body still gets a non-null pointer and null
    // means only out of memory.
    auto* raw = static_cast<uint8_t*>(std::calloc(1, raw_size ? raw_size : 1));
    if (!raw) {
        pcapng_report_null(kModule, "pcapng_read_block", 361);
        return;
    }
    // The magic already read is copied in first, and 4 fewer bytes are then read from the stream.
    const size_t already = section ? 4 : 0;
    if (section) std::memcpy(raw, head + 8, 4);
    uint8_t trailer[4];
    // The trailer must repeat the length; a block that disagrees is dropped as damage.
    if (!read_exactly(stream, raw + already, raw_size - already) || !read_exactly(stream, trailer, 4) ||
        pcapng_load32(trailer, *swap) != total) {
        std::free(raw);
        return;
    }

    // Zeroed, so that freeing the block after a failed parse frees only what parse_by_type
    // allocated.
    auto* block = static_cast<pcapng_block*>(std::calloc(1, sizeof(pcapng_block)));
    if (!block) {
        pcapng_report_null(kModule, "pcapng_read_block", 322);
        std::free(raw);
        return;
    }
    block->block_type = type;
    block->block_total_length = total;
    bool parsed = parse_by_type(block, raw, *swap);
    std::free(raw);
    if (!parsed) {
        pcapng_free_block(block);
        return;
    }
    *place = block;
}

bool parse_by_type(pcapng_block* block, const uint8_t* raw, bool swap) {
    if (!block) return false;
    const uint32_t total = block->block_total_length;
    // The minimum is checked again because this can be called without pcapng_read_block; raw may
    // be null only when the block has no body.
    if (total < minimum_length(block->block_type) || (total > PCAPNG_MIN_BLOCK_LENGTH && !raw)) return false;
    const uint32_t raw_size = total - PCAPNG_MIN_BLOCK_LENGTH;

    switch (block->block_type) {
    case PCAPNG_SECTION_HEADER_BLOCK: {
        // The section header's fixed part: magic, major and minor version, and the 64-bit section
        // length.
        block->block_body = copy_of(raw, 16);
        if (!block->block_body) return false;
        fix_endianness_section_header(block->block_body, swap);
        block->options = options_after(block, raw, 16, swap);
        return true;
    }
    case PCAPNG_INTERFACE_DESCRIPTION_BLOCK: {
        // The interface description's fixed part: link type, a reserved 16-bit field and the snap
        // length.
        block->block_body = copy_of(raw, 8);
        if (!block->block_body) return false;
        fix_endianness_interface_description_block(block->block_body, swap);
        block->options = options_after(block, raw, 8, swap);
        return true;
    }
    case PCAPNG_ENHANCED_PACKET_BLOCK: {
        // The captured length is the fourth 32-bit word, after the interface id and the two halves
        // of the timestamp.
        const uint32_t captured = pcapng_load32(raw + 12, swap);
        // Capped at the data the block can hold, so a captured length larger than the block's room
        // is cut down to that room.
        const uint32_t present = std::min(captured, total - PCAPNG_EPB_MIN_LENGTH);
        // Padded to 4 bytes and zero-filled, so the options are found after the padding: 5 bytes
        // present give an area of 8 and options at raw offset 28.
        const uint32_t area = static_cast<uint32_t>(pcapng_padded(present));
        block->block_body = static_cast<uint8_t*>(std::calloc(1, 20 + size_t{area}));
        if (!block->block_body) return false;
        std::memcpy(block->block_body, raw, 20);
        fix_endianness_enhanced_packet_block(block->block_body, swap);
        // Captured bytes beyond the original length are kept too: they are
        // what the writer captured, and other readers show them.
        std::memcpy(block->block_body + 20, raw + 20, present);
        block->options = options_after(block, raw, 20 + area, swap);
        return true;
    }
    case PCAPNG_SIMPLE_PACKET_BLOCK: {
        // The whole body is kept and holds no options; only its first word, the original length,
        // is swapped.
        block->block_body = copy_of(raw, raw_size);
        if (!block->block_body) return false;
        fix_endianness_simple_packet_block(block->block_body, swap);
        return true;
    }
    default:
        // Blocks of other types are kept as raw bytes, unswapped and with no options parsed; an
        // empty body leaves block_body null.
        if (raw_size > 0) {
            block->block_body = copy_of(raw, raw_size);
            if (!block->block_body) return false;
        }
        return true;
    }
}

pcapng_option* __parse_options(const uint8_t* position, uint64_t remaining, bool swap) {
    pcapng_option* head = nullptr;
    // Points at the link where the next node goes, so each append is one store.
    pcapng_option** tail = &head;
    // A loop rather than recursion: an option area may hold millions of options.
    while (remaining > 3) {
        const uint16_t code = pcapng_load16(position, swap);
        const uint16_t length = pcapng_load16(position + 2, swap);
        position += 4;
        remaining -= 4;
        const uint64_t padded = pcapng_padded(length);
        if (remaining < padded) break;  // a value running past the block is dropped

        pcapng_option* option = static_cast<pcapng_option*>(std::calloc(1, sizeof(pcapng_option)));
        if (!option) break;
        option->option_code = code;
        option->option_length = length;
        if (length > 0) {
            // The padding is copied with the value, so data holds padded bytes; the value stays in
            // the section's byte order.
            option->data = copy_of(position, padded);
            if (!option->data) {
                std::free(option);
                break;
            }
        }
        position += padded;
        remaining -= padded;
        *tail = option;
        tail = &option->next_option;

        // The end-of-options marker is kept as the last node and ends the list; a nonzero length
        // or trailing bytes are reported, but the list parsed so far is still returned.
        if (code == PCAPNG_OPT_ENDOFOPT) {
            if (length != 0) pcapng_report_mismatch(kModule, "__parse_options", 129, length, 0);
            if (remaining != 0) pcapng_report_mismatch(kModule, "__parse_options", 130, static_cast<int>(remaining), 0);
            break;
        }
    }
    return head;
}

// Swaps the two versions and the section length; the magic at offset 0 is left as read.
void fix_endianness_section_header(uint8_t* body, bool swap) {
    if (!body || !swap) return;
    swap16_at(body + 4, swap);
    swap16_at(body + 6, swap);
    swap64_at(body + 8, swap);
}

void fix_endianness_interface_description_block(uint8_t* body, bool swap) {
    if (!body || !swap) return;
    swap16_at(body, swap);
    swap16_at(body + 2, swap);
    swap32_at(body + 4, swap);
}

// Swaps the interface id, both timestamp halves, the captured length and the original length.
void fix_endianness_enhanced_packet_block(uint8_t* body, bool swap) {
    if (!body || !swap) return;
    for (int i = 0; i < 5; ++i) swap32_at(body + 4 * i, swap);
}

void fix_endianness_simple_packet_block(uint8_t* body, bool swap) {
    if (!body || !swap) return;
    swap32_at(body, swap);
}

// Swaps only the code and the length; the value that follows is left alone.
void fix_endianness_option(uint8_t* option_header, bool swap) {
    if (!option_header || !swap) return;
    swap16_at(option_header, swap);
    swap16_at(option_header + 2, swap);
}
