/*
 * Allocates pcapng blocks and options with calloc, so every byte not copied in, padding included,
 * is zero. Each creator refuses a length above its format maximum and returns null on any failure,
 * freeing what it had already allocated. __copy_option does the same for a whole chain, and
 * __alloc_option_string copies one option's value out as a NUL-terminated malloc string that the
 * caller frees.
 */
#include "pcapng_alloc.h"

#include <cstdlib>
#include <cstring>

#include "pcapng_blocks.h"
#include "pcapng_option.h"

pcapng_block* pcapng_create_block(uint32_t type, const void* body, uint32_t length) {
    uint64_t total = pcapng_padded(length);
    if (total > PCAPNG_MAX_BLOCK_LENGTH) return nullptr;
    auto* block = static_cast<pcapng_block*>(std::calloc(1, sizeof(pcapng_block)));
    if (!block) return nullptr;
    block->block_type = type;
    block->block_total_length = static_cast<uint32_t>(total);
    // A block of the minimum length has no body, and block_body stays null.
    if (total > PCAPNG_MIN_BLOCK_LENGTH) {
        size_t body_size = total - PCAPNG_MIN_BLOCK_LENGTH;
        block->block_body = static_cast<uint8_t*>(std::calloc(1, body_size));
        if (!block->block_body) {
            std::free(block);
            return nullptr;
        }
        // A non-null body must hold body_size bytes, the whole body as padded; a null body leaves
        // it all zero.
        if (body) std::memcpy(block->block_body, body, body_size);
    }
    return block;
}

pcapng_option* pcapng_create_option(uint16_t code, size_t length, const void* value) {
    if (length > PCAPNG_MAX_OPTION_LENGTH) return nullptr;
    auto* option = static_cast<pcapng_option*>(std::calloc(1, sizeof(pcapng_option)));
    if (!option) return nullptr;
    option->option_code = code;
    option->option_length = static_cast<uint16_t>(length);
    if (length > 0) {
        option->data = static_cast<uint8_t*>(std::calloc(1, pcapng_padded(length)));
        if (!option->data) {
            std::free(option);
            return nullptr;
        }
        if (value) std::memcpy(option->data, value, length);
    }
    return option;
}

pcapng_option* __copy_option(const pcapng_option* option) {
    pcapng_option* head = nullptr;
    // `tail` points at the link the next copy goes into, so the copies keep the source order.
    pcapng_option** tail = &head;
    for (; option; option = option->next_option) {
        pcapng_option* copy = pcapng_create_option(option->option_code, option->option_length, option->data);
        if (!copy) {
            // Frees the copies made so far, so a failure leaves no partial chain.
            __free_option(head);
            return nullptr;
        }
        *tail = copy;
        tail = &copy->next_option;
    }
    return head;
}

char* __alloc_option_string(const pcapng_block* block, uint16_t code) {
    const pcapng_option* option = pcapng_find_option(block, code);
    if (!option) return nullptr;
    char* text = static_cast<char*>(std::malloc(size_t{option->option_length} + 1));
    if (!text) return nullptr;
    if (option->option_length > 0) std::memcpy(text, option->data, option->option_length);
    text[option->option_length] = '\0';
    return text;
}
