/*
 * Walks the block's linked option list from its head and returns the first option with the code.
 */
#include "pcapng_option.h"

pcapng_option* pcapng_find_option(const pcapng_block* block, uint16_t code) {
    if (!block) return nullptr;
    for (pcapng_option* option = block->options; option; option = option->next_option) {
        if (option->option_code == code) return option;
    }
    return nullptr;
}
