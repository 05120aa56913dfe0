/*
 * Keeps in-memory blocks and their option lists consistent as options are added or replaced, and
 * turns option lists into file bytes. Each change first checks with fits that the block stays
 * within the length bounds, then edits the list, then grows block_total_length and, when an SHB is
 * passed as section, the section length stored in its body. Serialisation sums 4 + padded(length)
 * per option to size a buffer, then writes each option in list order with zero padding.
 * Diagnostics print module, function and a number to standard error.
 */
#include "pcapng_internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pcapng_alloc.h"
#include "pcapng_blocks.h"

namespace {

constexpr const char* kModule = "pcapng_internal";
constexpr const char* kNotSectionHeader = "\"PCAPNG block is not section header!\"";
constexpr const char* kBlockTooLong = "\"PCAPNG block would exceed the largest block length\"";

// Fixed-body bytes of a block built in memory, or -1 when its lengths disagree.
int64_t body_size(const pcapng_block* block) {
    // Subtracts framing and options from the total: an SHB with its 16-byte fixed body and one
    // 8-byte option (12 + 16 + 8 = 36) gives 16.
    int64_t size = int64_t{block->block_total_length} - PCAPNG_MIN_BLOCK_LENGTH -
                   static_cast<int64_t>(__get_option_total_size(block->options));
    return size < 0 ? -1 : size;
}

// The section length sits at offset 8 of an SHB body.
void grow_section_length(pcapng_block* section, int64_t delta) {
    // The fixed body must reach byte 16 for the 8-byte field at offset 8 to exist; otherwise the
    // section length is left alone.
    if (!section->block_body || body_size(section) < 16) return;
    int64_t length;
    std::memcpy(&length, section->block_body + 8, sizeof length);
    // Adding as unsigned lets a negative delta subtract without signed overflow; memcpy is used
    // because the body need not be aligned for int64_t.
    length = static_cast<int64_t>(static_cast<uint64_t>(length) + static_cast<uint64_t>(delta));
    std::memcpy(section->block_body + 8, &length, sizeof length);
}

// Delta may be negative when a value shrinks; both bounds are checked on the length the block
// would have afterwards.
bool fits(const pcapng_block* block, int64_t delta) {
    int64_t total = int64_t{block->block_total_length} + delta;
    return total >= PCAPNG_MIN_BLOCK_LENGTH && total <= int64_t{PCAPNG_MAX_BLOCK_LENGTH};
}

}  // namespace

void pcapng_report_null(const char* module, const char* function, int number) {
    std::fprintf(stderr, "NULL pointer ERROR at %s::%s::%d\n", module, function, number);
}

void pcapng_report_error(const char* module, const char* function, int number, const char* text) {
    std::fprintf(stderr, "Error at: %s::%s::%d, %s\n", module, function, number, text);
}

void pcapng_report_mismatch(const char* module, const char* function, int number, int actual, int expected) {
    std::fprintf(stderr, "ERROR at %s::%s::%d: %d != %d\n", module, function, number, actual, expected);
}

int pcapng_add_option(pcapng_block* section, pcapng_block* block, pcapng_option* option, bool copy) {
    if (!option || !block) return -3;

    // A 5-byte value takes 4 + 8 = 12 bytes; into an empty list a non-end option also brings the
    // 4-byte end-of-options node, 16 in all.
    uint64_t size = 4 + pcapng_padded(option->option_length);
    bool brings_end = !block->options && option->option_code != PCAPNG_OPT_ENDOFOPT;
    if (brings_end) size += 4;
    // Checked before anything is allocated or linked, so a refusal leaves block and option
    // untouched.
    if (!fits(block, static_cast<int64_t>(size))) {
        pcapng_report_error(kModule, "pcapng_add_option", 131, kBlockTooLong);
        return -1;
    }

    pcapng_option* node = option;
    if (copy) {
        node = pcapng_create_option(option->option_code, option->option_length, option->data);
        if (!node) return -1;
    }
    // Without copy this clears the caller's own link, since the block now owns that node.
    node->next_option = nullptr;

    if (!block->options) {
        block->options = node;
        if (brings_end) {
            pcapng_option* end = pcapng_create_option(PCAPNG_OPT_ENDOFOPT, 0, nullptr);
            // Undoing the head assignment leaves the list empty, and an uncopied option still the
            // caller's, when the end node cannot be made.
            if (!end) {
                block->options = nullptr;
                if (copy) pcapng_free_option(node);
                return -1;
            }
            node->next_option = end;
        }
    } else {
        // Before the first end-of-options node, or last when there is none.
        pcapng_option** link = &block->options;
        while (*link && (*link)->option_code != PCAPNG_OPT_ENDOFOPT) link = &(*link)->next_option;
        // Example: a list [comment, end] given a flags option becomes [comment, flags, end].
        node->next_option = *link;
        *link = node;
    }
    block->block_total_length += static_cast<uint32_t>(size);

    // A section that is not an SHB is only reported; the block has already grown and 0 is still
    // returned.
    if (!section) return 0;
    if (__is_section_header(section)) {
        grow_section_length(section, static_cast<int64_t>(size));
    } else {
        pcapng_report_error(kModule, "pcapng_add_option", 135, kNotSectionHeader);
    }
    return 0;
}

int pcapng_update_option(pcapng_block* section, pcapng_block* block, const pcapng_option* option) {
    if (!option || !block) return -3;

    pcapng_option* found = block->options;
    while (found && found->option_code != option->option_code) found = found->next_option;
    if (!found) return pcapng_add_option(section, block, const_cast<pcapng_option*>(option), true);

    // Equal lengths mean equal padded sizes, so the value is overwritten in place and the zero
    // padding already there stays valid; a null data leaves the old value.
    if (found->option_length == option->option_length) {
        if (option->option_length > 0 && option->data) std::memcpy(found->data, option->data, option->option_length);
        return 0;
    }

    // Difference of padded sizes: replacing a 5-byte value (8) with a 10-byte one (12) gives +4; 9
    // bytes to 12 bytes gives 0, yet a new buffer is still made.
    int64_t delta = static_cast<int64_t>(pcapng_padded(option->option_length)) -
                    static_cast<int64_t>(pcapng_padded(found->option_length));
    if (!fits(block, delta)) {
        pcapng_report_error(kModule, "pcapng_update_option", 165, kBlockTooLong);
        return -1;
    }
    uint8_t* value = nullptr;
    if (option->option_length > 0) {
        // calloc keeps the padding zero as pcapng_option requires; an empty value stays null.
        value = static_cast<uint8_t*>(std::calloc(1, pcapng_padded(option->option_length)));
        if (!value) return -1;
        if (option->data) std::memcpy(value, option->data, option->option_length);
    }
    // Lengths change only after the allocation succeeded, so a -1 above leaves block and section
    // as they were.
    block->block_total_length = static_cast<uint32_t>(int64_t{block->block_total_length} + delta);
    if (__is_section_header(section)) {
        grow_section_length(section, delta);
    } else {
        pcapng_report_error(kModule, "pcapng_update_option", 169, kNotSectionHeader);
    }
    // The old value is freed last, once the new one is in hand.
    std::free(found->data);
    found->data = value;
    found->option_length = option->option_length;
    return 0;
}

uint64_t __get_option_total_size(const pcapng_option* option) {
    uint64_t size = 0;
    for (; option; option = option->next_option) size += 4 + pcapng_padded(option->option_length);
    return size;
}

bool __is_section_header(const pcapng_block* block) {
    return block && block->block_type == PCAPNG_SECTION_HEADER_BLOCK;
}

// Example: length 5 writes 4 header bytes, 5 value bytes and 3 zeros, returning out + 12.
uint8_t* put_option(uint8_t* out, uint16_t code, const void* value, uint16_t length) {
    pcapng_store16(out, code);
    pcapng_store16(out + 2, length);
    out += 4;
    if (length > 0) std::memcpy(out, value, length);
    const size_t padded = pcapng_padded(length);
    std::memset(out + length, 0, padded - length);
    return out + padded;
}

uint8_t* serialise_options(const pcapng_option* option, uint8_t* out) {
    for (; option; option = option->next_option)
        out = put_option(out, option->option_code, option->data, option->option_length);
    return out;
}

uint8_t* __options_to_mem(const pcapng_option* option, size_t* size) {
    uint64_t total = __get_option_total_size(option);
    // An empty list allocates nothing; a failed malloc also gives null with *size 0, so the result
    // alone does not tell the two apart.
    uint8_t* buffer = total > 0 ? static_cast<uint8_t*>(std::malloc(total)) : nullptr;
    if (size) *size = buffer ? total : 0;
    if (buffer) serialise_options(option, buffer);
    return buffer;
}
