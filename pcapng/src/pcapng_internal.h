// In-memory pcapng blocks and option lists, the rules by which options are
// inserted and replaced, and the library's diagnostics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr uint32_t PCAPNG_SECTION_HEADER_BLOCK = 0x0A0D0D0A;
constexpr uint32_t PCAPNG_INTERFACE_DESCRIPTION_BLOCK = 1;
constexpr uint32_t PCAPNG_SIMPLE_PACKET_BLOCK = 3;
constexpr uint32_t PCAPNG_ENHANCED_PACKET_BLOCK = 6;
constexpr uint32_t PCAPNG_BYTE_ORDER_MAGIC = 0x1A2B3C4D;

// Smallest whole blocks: framing (type, length, trailing length) plus the fixed body.
constexpr uint32_t PCAPNG_MIN_BLOCK_LENGTH = 12;
constexpr uint32_t PCAPNG_SHB_MIN_LENGTH = 28;
constexpr uint32_t PCAPNG_IDB_MIN_LENGTH = 20;
constexpr uint32_t PCAPNG_EPB_MIN_LENGTH = 32;
constexpr uint32_t PCAPNG_SPB_MIN_LENGTH = 16;

// No block this library writes or accepts is longer: a length field beyond it
// is taken as damage rather than as a reason to allocate gigabytes.
constexpr uint32_t PCAPNG_MAX_BLOCK_LENGTH = 16u * 1024u * 1024u;
// An option's length field is 16 bits wide.
constexpr uint32_t PCAPNG_MAX_OPTION_LENGTH = 0xFFFF;

constexpr uint16_t PCAPNG_OPT_ENDOFOPT = 0;
constexpr uint16_t PCAPNG_OPT_COMMENT = 1;
constexpr uint16_t PCAPNG_OPT_SHB_HARDWARE = 2;
constexpr uint16_t PCAPNG_OPT_SHB_OS = 3;
constexpr uint16_t PCAPNG_OPT_SHB_USERAPPL = 4;
constexpr uint16_t PCAPNG_OPT_IF_NAME = 2;
constexpr uint16_t PCAPNG_OPT_IF_DESCRIPTION = 3;
constexpr uint16_t PCAPNG_OPT_IF_TSRESOL = 9;
constexpr uint16_t PCAPNG_OPT_IF_TSOFFSET = 14;
constexpr uint16_t PCAPNG_OPT_EPB_FLAGS = 2;
constexpr uint16_t PCAPNG_OPT_EPB_DROPCOUNT = 4;
constexpr uint16_t PCAPNG_OPT_EPB_QUEUE = 6;

// n rounded up to a multiple of 4, in 64 bits so that no size can wrap.
constexpr uint64_t pcapng_padded(uint64_t n) { return (n + 3) & ~uint64_t{3}; }

// Unaligned loads and stores in host order, swapped on request.
inline uint16_t pcapng_load16(const uint8_t* p, bool swap) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return swap ? __builtin_bswap16(v) : v;
}
inline uint32_t pcapng_load32(const uint8_t* p, bool swap) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return swap ? __builtin_bswap32(v) : v;
}
inline uint64_t pcapng_load64(const uint8_t* p, bool swap) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return swap ? __builtin_bswap64(v) : v;
}
inline void pcapng_store16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, sizeof v); }
inline void pcapng_store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, sizeof v); }
inline void pcapng_store64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, sizeof v); }

// One node of a singly linked option list.
struct pcapng_option {
    uint16_t option_code;
    uint16_t option_length;      // value length without padding
    uint8_t* data;               // padded(option_length) bytes, zero beyond the value; null when empty
    pcapng_option* next_option;
};

// One block. Invariant for blocks built in memory:
// block_total_length = 12 + fixed body + serialised size of the option list.
struct pcapng_block {
    uint32_t block_type;
    uint32_t block_total_length;
    uint8_t* block_body;  // the fixed part of the body, or null
    pcapng_option* options;
};

// Diagnostics on standard error; the library never aborts.
void pcapng_report_null(const char* module, const char* function, int number);
void pcapng_report_error(const char* module, const char* function, int number, const char* text);
void pcapng_report_mismatch(const char* module, const char* function, int number, int actual, int expected);

// Inserts one option before the list's end-of-options node (bringing one when
// the list was empty) and grows the block, and the section length of an SHB
// named as section, by the option's serialised size. With copy the caller
// keeps option; without it the block takes it. -3 for a null option or block;
// -1 when the block would grow beyond PCAPNG_MAX_BLOCK_LENGTH (nothing
// changes and the caller keeps option); otherwise 0.
int pcapng_add_option(pcapng_block* section, pcapng_block* block, pcapng_option* option, bool copy);

// Replaces the value of the block's first option with option's code, or adds
// a copy when there is none. The caller keeps option. Results as above.
int pcapng_update_option(pcapng_block* section, pcapng_block* block, const pcapng_option* option);

// Serialised size of the list starting at option: sum of 4 + padded(length).
uint64_t __get_option_total_size(const pcapng_option* option);
bool __is_section_header(const pcapng_block* block);
// The serialised list in a new buffer the caller frees; null and 0 when empty.
uint8_t* __options_to_mem(const pcapng_option* option, size_t* size);
// Serialises one option (code, length, value, zero padding) into out, which
// holds 4 + padded(length) bytes; returns the byte after it.
uint8_t* put_option(uint8_t* out, uint16_t code, const void* value, uint16_t length);
// Serialises the list into out, which holds __get_option_total_size bytes;
// returns the byte after the last one written.
uint8_t* serialise_options(const pcapng_option* option, uint8_t* out);
