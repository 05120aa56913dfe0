// Creation and copying of blocks and options.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pcapng_internal.h"

// A block of the given type whose total length is length rounded up to a
// multiple of 4; the fixed body (total - 12 bytes, when positive) is copied
// from body, or zero-filled when body is null. No options. Null when out of
// memory or when the rounded length exceeds PCAPNG_MAX_BLOCK_LENGTH.
pcapng_block* pcapng_create_block(uint32_t type, const void* body, uint32_t length);

// A detached option node whose value is a zero-padded copy of length bytes of
// value (zeros when value is null). Null when out of memory or when length
// does not fit an option's 16-bit length field (above PCAPNG_MAX_OPTION_LENGTH).
pcapng_option* pcapng_create_option(uint16_t code, size_t length, const void* value);

// A copy of option and of every node after it; null for null.
pcapng_option* __copy_option(const pcapng_option* option);

// A new NUL-terminated copy of the value of the block's first option with
// this code, or null when there is none. The caller frees it.
char* __alloc_option_string(const pcapng_block* block, uint16_t code);
