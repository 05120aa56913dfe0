// Looking up an option of a block.
#pragma once

#include <cstdint>

#include "pcapng_internal.h"

// The block's first option with this code, or null (also for a null block).
pcapng_option* pcapng_find_option(const pcapng_block* block, uint16_t code);
