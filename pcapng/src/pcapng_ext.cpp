/*
 * Reads and writes pcapng files through a handle built on the block layer. pcapng_create and
 * pcapng_open set up the handle: read mode takes section information from the first block, write
 * and plain append modes write a section header through pcapng_init, and a+ mode rescans the file
 * to rebuild the interface table. pcapng_write_packet matches its interface against that table,
 * writing an interface description block the first time one is seen, then serialises an enhanced
 * packet block into a reused buffer. pcapng_read_packet records section headers and interface
 * descriptions until it reaches a packet block, decodes that against the table and keeps it in
 * last_block until the next read or close. Table indexes run across sections, and
 * section_interface_offset marks where the current section's interfaces begin.
 */
#include "pcapng_ext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pcapng_alloc.h"
#include "pcapng_blocks.h"
#include "pcapng_option.h"

// Leaves the calling function with `result` unless `condition` holds (a
// required pointer is there), after the library's numbered message, which
// names the calling function.
#define PCAPNG_REQUIRE(condition, number, result)            \
    do {                                                     \
        if (!(condition)) {                                  \
            pcapng_report_null(kModule, __func__, number);   \
            return result;                                   \
        }                                                    \
    } while (0)

// Every packet is matched against the interfaces by name, and names are
// short: a comparison here, which the compiler inlines and which usually
// decides at the first byte, costs less than a call to strcmp.
int safe_strcmp(const char* a, const char* b) {
    // The same pointer, or two nulls, compare equal; a null sorts before any string.
    if (a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    while (*a == *b && *a) {
        ++a;
        ++b;
    }
    // Bytes compare as unsigned, so bytes above 127 order after ASCII, as with strcmp.
    return static_cast<int>(static_cast<unsigned char>(*a)) - static_cast<int>(static_cast<unsigned char>(*b));
}

namespace {

constexpr const char* kModule = "pcapng_ext";
// Means no interface, both as a lookup result and in recent_interface.
constexpr uint64_t kNoInterface = UINT64_MAX;
// Microseconds, used when an interface states no usable if_tsresol.
constexpr uint64_t kDefaultResolution = 1000000;
constexpr uint64_t kNanosecondsPerSecond = 1000000000;

// Null for null input and on allocation failure; callers tell the two apart by checking the input.
char* copy_string(const char* text) {
    if (!text) return nullptr;
    size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

void free_string(const char* text) { std::free(const_cast<char*>(text)); }

// Ticks per second that an if_tsresol byte states; exponents beyond 64 bits
// fall back to the format's default of microseconds.
uint64_t resolution_of_tsresol(uint8_t value) {
    // The low 7 bits are the exponent; with the high bit set it is a power of two, otherwise a
    // power of ten, so 0x86 gives 64 ticks per second and 9 gives 1000000000.
    uint8_t exponent = value & 0x7F;
    if (value & 0x80) return exponent <= 63 ? uint64_t{1} << exponent : kDefaultResolution;
    // 10^19 is the largest power of ten that fits in 64 bits.
    if (exponent > 19) return kDefaultResolution;
    uint64_t resolution = 1;
    for (uint8_t i = 0; i < exponent; ++i) resolution *= 10;
    return resolution;
}

// All four fields must agree, so a different description alone makes a new interface.
bool same_interface(const pcapng_packet_interface& entry, const pcapng_packet_interface& wanted) {
    return entry.link_type == wanted.link_type && entry.timestamp_resolution == wanted.timestamp_resolution &&
           safe_strcmp(entry.name, wanted.name) == 0 && safe_strcmp(entry.description, wanted.description) == 0;
}

uint64_t find_interface(pcapng_handle* handle, const pcapng_packet_interface& wanted) {
    // Packets tend to come in runs on one interface.
    uint64_t recent = handle->recent_interface;
    // The remembered index may belong to an earlier section, so it is used only when it lies
    // inside the current one.
    if (recent != kNoInterface && recent >= handle->section_interface_offset && recent < handle->interface_count &&
        same_interface(handle->interfaces[recent], wanted)) {
        return recent;
    }
    // Only the current section's entries are searched, because a packet's interface id counts from
    // the start of its section.
    for (uint64_t i = handle->section_interface_offset; i < handle->interface_count; ++i) {
        if (same_interface(handle->interfaces[i], wanted)) return i;
    }
    return kNoInterface;
}

// Adds an option made from a string; false when it does not fit an option.
bool add_string_option(pcapng_block* block, uint16_t code, const char* text, bool with_nul) {
    // with_nul puts the terminator into the value: interface names and descriptions are written
    // with it, section strings without it.
    size_t length = std::strlen(text) + (with_nul ? 1 : 0);
    pcapng_option* option = pcapng_create_option(code, length, text);
    if (!option) return false;
    // A nonzero result is taken as not attached, so the option is freed here.
    if (pcapng_add_option(nullptr, block, option, false) != 0) {
        pcapng_free_option(option);
        return false;
    }
    return true;
}

// Writes an interface description block for a new interface and adds its
// table entry; the entry's index, or kNoInterface when it was refused.
uint64_t add_interface(pcapng_handle* handle, const pcapng_packet_interface& wanted) {
    // Only the link type is set; the reserved field and the snap length stay zero.
    uint8_t body[8] = {};
    pcapng_store16(body, wanted.link_type);
    pcapng_block* idb = pcapng_create_block(PCAPNG_INTERFACE_DESCRIPTION_BLOCK, body, PCAPNG_IDB_MIN_LENGTH);
    if (!idb) return kNoInterface;

    bool built = true;
    // A resolution of 0 writes no if_tsresol, and readers then take the default of microseconds.
    if (wanted.timestamp_resolution != 0) {
        // The decimal exponent: 1000000 gives 6 and 1000000000 gives 9.
        uint8_t exponent = get_timestamp_resolution_precision(wanted.timestamp_resolution);
        pcapng_option* option = pcapng_create_option(PCAPNG_OPT_IF_TSRESOL, 1, &exponent);
        built = option && pcapng_add_option(nullptr, idb, option, false) == 0;
        if (!built) pcapng_free_option(option);
    }
    if (built && wanted.name) built = add_string_option(idb, PCAPNG_OPT_IF_NAME, wanted.name, true);
    if (built && wanted.description) built = add_string_option(idb, PCAPNG_OPT_IF_DESCRIPTION, wanted.description, true);
    // When any option was refused the block is freed and no table entry is made.
    if (!built) {
        pcapng_report_error(kModule, "pcapng_write_packet", 455,
                            "\"PCAPNG interface name or description too long for an option\"");
        pcapng_free_block(idb);
        return kNoInterface;
    }

    uint64_t index = kNoInterface;
    // The entry goes into the table before the block is written, so the new interface is the last
    // slot; its index is returned only when both steps succeed.
    if (__append_interface_block(handle, idb) == 0 && pcapng_write_block(handle->stream, idb) != 0) {
        index = handle->interface_count - 1;
    }
    pcapng_free_block(idb);
    return index;
}

uint8_t* reserve_packet_buffer(pcapng_handle* handle, size_t size) {
    if (size <= handle->packet_buffer_size) return handle->packet_buffer;
    // Grows by doubling from 256 or from the current size; a first request of 700 bytes gets 1024,
    // and the buffer is kept for later packets.
    size_t capacity = handle->packet_buffer_size ? handle->packet_buffer_size : 256;
    while (capacity < size) capacity *= 2;
    auto* buffer = static_cast<uint8_t*>(std::realloc(handle->packet_buffer, capacity));
    // On failure the old buffer and its size stay with the handle.
    if (!buffer) return nullptr;
    handle->packet_buffer = buffer;
    handle->packet_buffer_size = capacity;
    return buffer;
}

// Ticks of resolution since the epoch, in wrapping unsigned 64-bit arithmetic;
// the sub-second part is taken exactly through a 128-bit product.
uint64_t ticks_of(const pcapng_timestamp& time, uint64_t resolution) {
    // Wraps modulo 2^64 for large seconds or resolutions.
    uint64_t whole = static_cast<uint64_t>(time.seconds) * resolution;
    // Nanoseconds below 10^9 times a resolution of at most UINT64_MAX / 10^9 stay below 2^64.
    if (time.nanoseconds >= 0 && time.nanoseconds < int64_t{kNanosecondsPerSecond} &&
        resolution <= UINT64_MAX / kNanosecondsPerSecond) {
        // The usual case: the product fits, no need for 128-bit division.
        return whole + static_cast<uint64_t>(time.nanoseconds) * resolution / kNanosecondsPerSecond;
    }
    // Negative or out-of-range nanoseconds, or very high resolutions, are taken in 128 bits; a
    // negative fraction truncates toward zero and, once cast, subtracts from whole in wrapping
    // arithmetic.
    __int128 fraction = static_cast<__int128>(time.nanoseconds) * static_cast<__int128>(resolution) /
                        static_cast<__int128>(kNanosecondsPerSecond);
    return whole + static_cast<uint64_t>(fraction);
}

// Serialises one enhanced packet block into the handle's reused buffer and
// writes it; false when refused or not written.
bool write_enhanced_packet(pcapng_handle* handle, uint32_t interface_id, uint64_t resolution,
                           const pcapng_packet_header& header, const void* data) {
    // Measured without the terminator; the limit is what an option's 16-bit length field can hold.
    size_t comment_length = header.comment ? std::strlen(header.comment) : 0;
    if (comment_length > PCAPNG_MAX_OPTION_LENGTH) {
        pcapng_report_error(kModule, "pcapng_write_packet", 456, "\"PCAPNG packet comment too long for an option\"");
        return false;
    }
    // Each option is a 4-byte header plus its padded value, and the end marker is added only when
    // any option is present, so a 5-character comment alone adds 4 + 8 + 4 = 16 bytes.
    uint64_t options = 0;
    if (header.comment) options += 4 + pcapng_padded(comment_length);
    if (header.flags) options += 4 + 4;
    if (header.dropcount) options += 4 + 8;
    if (header.queue) options += 4 + 4;
    if (options) options += 4;
    // Packet data is padded to 4 bytes: 61 captured bytes take 64.
    const uint64_t data_area = pcapng_padded(header.captured_length);
    const uint64_t total = PCAPNG_EPB_MIN_LENGTH + data_area + options;
    if (total > PCAPNG_MAX_BLOCK_LENGTH) {
        pcapng_report_error(kModule, "pcapng_write_packet", 457, "\"PCAPNG packet too long for a block\"");
        return false;
    }
    uint8_t* out = reserve_packet_buffer(handle, total);
    if (!out) return false;

    // The 64-bit tick count is split into high and low 32-bit words at offsets 12 and 16.
    const uint64_t ticks = ticks_of(header.timestamp, resolution);
    pcapng_store32(out, PCAPNG_ENHANCED_PACKET_BLOCK);
    pcapng_store32(out + 4, static_cast<uint32_t>(total));
    // The id counts from the start of the current section, as the caller computed it.
    pcapng_store32(out + 8, interface_id);
    pcapng_store32(out + 12, static_cast<uint32_t>(ticks >> 32));
    pcapng_store32(out + 16, static_cast<uint32_t>(ticks));
    pcapng_store32(out + 20, header.captured_length);
    pcapng_store32(out + 24, header.original_length);
    uint8_t* p = out + 28;
    if (header.captured_length > 0) std::memcpy(p, data, header.captured_length);
    // Padding is zeroed because the reused buffer may still hold bytes of an earlier packet.
    std::memset(p + header.captured_length, 0, data_area - header.captured_length);
    p += data_area;
    // Each put_option result is where the next field goes.
    if (header.comment) p = put_option(p, PCAPNG_OPT_COMMENT, header.comment, static_cast<uint16_t>(comment_length));
    if (header.flags) p = put_option(p, PCAPNG_OPT_EPB_FLAGS, &header.flags, 4);
    if (header.dropcount) p = put_option(p, PCAPNG_OPT_EPB_DROPCOUNT, &header.dropcount, 8);
    if (header.queue) p = put_option(p, PCAPNG_OPT_EPB_QUEUE, &header.queue, 4);
    if (options) p = put_option(p, PCAPNG_OPT_ENDOFOPT, nullptr, 0);
    pcapng_store32(p, static_cast<uint32_t>(total));

    // The whole block is written in one call.
    return pcapng_io_write(handle->stream, out, total) == static_cast<int64_t>(total);
}

// The versions sit at body offsets 4 and 6, already in host order after parsing; any string whose
// option is absent stays null.
pcapng_file_info* file_info_from_section(const pcapng_block* shb) {
    if (!shb->block_body) return nullptr;
    auto* info = static_cast<pcapng_file_info*>(std::calloc(1, sizeof(pcapng_file_info)));
    if (!info) return nullptr;
    info->major_version = pcapng_load16(shb->block_body + 4, false);
    info->minor_version = pcapng_load16(shb->block_body + 6, false);
    info->hardware_desc = __alloc_option_string(shb, PCAPNG_OPT_SHB_HARDWARE);
    info->os_desc = __alloc_option_string(shb, PCAPNG_OPT_SHB_OS);
    info->user_app_desc = __alloc_option_string(shb, PCAPNG_OPT_SHB_USERAPPL);
    info->file_comment = __alloc_option_string(shb, PCAPNG_OPT_COMMENT);
    return info;
}

void scan_for_append(pcapng_handle* handle) {
    // Rereads the file from the start, so that the table and the section offset match the file's
    // last section; reading stops at the end or at the first damaged block.
    pcapng_io_seek(handle->stream, 0, SEEK_SET);
    pcapng_block* block = nullptr;
    for (;;) {
        pcapng_read_block(handle->stream, &block, &handle->swap_endianness);
        if (!block) break;
        if (block->block_type == PCAPNG_SECTION_HEADER_BLOCK) {
            handle->section_interface_offset = static_cast<uint32_t>(handle->interface_count);
        } else if (block->block_type == PCAPNG_INTERFACE_DESCRIPTION_BLOCK) {
            __append_interface_block(handle, block);
        }
    }
}

// Frees everything the handle holds, including its file information and interface strings, but not
// the stream.
void free_handle(pcapng_handle* handle) {
    pcapng_free_block(handle->last_block);
    pcapng_free_file_info(handle->file_info);
    for (uint64_t i = 0; i < handle->interface_count; ++i) {
        free_string(handle->interfaces[i].name);
        free_string(handle->interfaces[i].description);
    }
    std::free(handle->interfaces);
    std::free(handle->interface_settings);
    std::free(handle->packet_buffer);
    std::free(handle);
}

// An option value read as an unsigned integer of its width, in host order.
uint64_t option_number(const pcapng_block* block, uint16_t code, uint16_t width, bool swap) {
    // 0 when the option is absent, has no value or its length differs from width; widths other
    // than 4 and 8 also give 0.
    const pcapng_option* option = pcapng_find_option(block, code);
    if (!option || !option->data) return 0;
    switch (width) {
    case 4: return option->option_length == 4 ? pcapng_load32(option->data, swap) : 0;
    case 8: return option->option_length == 8 ? pcapng_load64(option->data, swap) : 0;
    default: return 0;
    }
}

}  // namespace


uint8_t get_timestamp_resolution_precision(uint64_t resolution) {
    // Counts divisions by 10 until the value is at most 19: 100 gives 2, 1000000 gives 6; a
    // resolution of 0 or 1 gives 0.
    if (resolution <= 1) return 0;
    uint8_t exponent = 0;
    for (uint64_t value = resolution;; value /= 10) {
        ++exponent;
        if (value <= 19) break;
    }
    return exponent;
}

// Version 1.0 with no strings.
pcapng_file_info* pcapng_create_default_file_info() {
    auto* info = static_cast<pcapng_file_info*>(std::calloc(1, sizeof(pcapng_file_info)));
    if (info) info->major_version = 1;
    return info;
}

pcapng_file_info* pcapng_create_file_info(const char* os_desc, const char* hardware_desc,
                                          const char* user_app_desc, const char* file_comment) {
    pcapng_file_info* info = pcapng_create_default_file_info();
    if (!info) return nullptr;
    info->os_desc = copy_string(os_desc);
    info->hardware_desc = copy_string(hardware_desc);
    info->user_app_desc = copy_string(user_app_desc);
    info->file_comment = copy_string(file_comment);
    // When a given string could not be copied, everything is freed and null returned, so the
    // caller never gets partial information.
    if ((os_desc && !info->os_desc) || (hardware_desc && !info->hardware_desc) ||
        (user_app_desc && !info->user_app_desc) || (file_comment && !info->file_comment)) {
        pcapng_free_file_info(info);
        return nullptr;
    }
    return info;
}

void pcapng_free_file_info(pcapng_file_info* file_info) {
    if (!file_info) return;
    std::free(file_info->file_comment);
    std::free(file_info->hardware_desc);
    std::free(file_info->os_desc);
    std::free(file_info->user_app_desc);
    std::free(file_info);
}

pcapng_file_info* pcapng_get_file_info(pcapng_handle* handle) {
    PCAPNG_REQUIRE(handle, 309, nullptr);
    return handle->file_info;
}

int pcapng_init(pcapng_handle* handle, pcapng_file_info* file_info) {
    PCAPNG_REQUIRE(handle, 136, -3);
    PCAPNG_REQUIRE(handle->stream, 137, -3);
    PCAPNG_REQUIRE(file_info, 138, -3);
    // The handle takes ownership of file_info and frees what it held before, unless the same
    // object is passed again.
    if (handle->file_info != file_info) pcapng_free_file_info(handle->file_info);
    handle->file_info = file_info;

    // Magic, major version, minor version, then section length, as the section header's fixed
    // part.
    uint8_t body[16];
    pcapng_store32(body, PCAPNG_BYTE_ORDER_MAGIC);
    pcapng_store16(body + 4, file_info->major_version);
    pcapng_store16(body + 6, file_info->minor_version);
    pcapng_store64(body + 8, UINT64_MAX);  // section length unknown
    pcapng_block* shb = pcapng_create_block(PCAPNG_SECTION_HEADER_BLOCK, body, PCAPNG_SHB_MIN_LENGTH);
    if (!shb) return -1;

    const struct {
        uint16_t code;
        const char* text;
    } strings[] = {{PCAPNG_OPT_COMMENT, file_info->file_comment},
                   {PCAPNG_OPT_SHB_HARDWARE, file_info->hardware_desc},
                   {PCAPNG_OPT_SHB_OS, file_info->os_desc},
                   {PCAPNG_OPT_SHB_USERAPPL, file_info->user_app_desc}};
    // Each present string becomes an option without its terminator.
    for (const auto& entry : strings) {
        if (entry.text && !add_string_option(shb, entry.code, entry.text, false)) {
            pcapng_report_error(kModule, "pcapng_init", 139, "\"PCAPNG section information too long for an option\"");
            pcapng_free_block(shb);
            handle->failed = true;
            return -1;
        }
    }
    // Returns -1 on failure and marks the handle failed, which pcapng_close later reports.
    uint32_t written = pcapng_write_block(handle->stream, shb);
    pcapng_free_block(shb);
    if (written == 0) {
        handle->failed = true;
        return -1;
    }
    return 0;
}

pcapng_handle* pcapng_create(pcapng_io_stream* stream, const char* mode, pcapng_file_info* file_info) {
    if (!stream || !mode) return nullptr;
    auto* handle = static_cast<pcapng_handle*>(std::calloc(1, sizeof(pcapng_handle)));
    if (!handle) return nullptr;
    handle->stream = stream;
    handle->recent_interface = kNoInterface;

    // 'r' is checked first, so any mode containing it reads; the file_info argument is then freed,
    // since the file supplies its own.
    if (std::strchr(mode, 'r')) {
        // The section information comes from the file itself.
        pcapng_free_file_info(file_info);
        pcapng_block* first = nullptr;
        pcapng_read_block(stream, &first, &handle->swap_endianness);
        // The handle is returned even when the stream is empty or the first block is not a section
        // header, with file_info left null.
        if (first && first->block_type == PCAPNG_SECTION_HEADER_BLOCK) handle->file_info = file_info_from_section(first);
        pcapng_free_block(first);
        return handle;
    }
    // a+ writes no new section header; new packets continue the file's last section.
    if (std::strchr(mode, 'a') && std::strchr(mode, '+')) {
        handle->file_info = file_info;
        scan_for_append(handle);
        return handle;
    }
    // 'w' or plain 'a' begins a new section with the given or a default file_info.
    if (std::strchr(mode, 'w') || std::strchr(mode, 'a')) {
        pcapng_file_info* made = file_info ? nullptr : pcapng_create_default_file_info();
        pcapng_file_info* info = file_info ? file_info : made;
        if (info && pcapng_init(handle, info) == 0) return handle;
        // The caller keeps what it passed; only what was made here goes.
        handle->file_info = nullptr;
        pcapng_free_file_info(made);
    }
    // The stream stays the caller's; the handle is released without it.
    handle->stream = nullptr;
    free_handle(handle);
    return nullptr;
}

pcapng_handle* pcapng_open(const char* path, const char* mode) {
    pcapng_io_stream* stream = pcapng_io_open(path, mode);
    if (!stream) return nullptr;
    pcapng_handle* handle = pcapng_create(stream, mode, nullptr);
    // No handle owns the stream, so it is closed here.
    if (!handle) pcapng_io_close(stream);
    return handle;
}

int __append_interface_block(pcapng_handle* handle, const pcapng_block* block) {
    if (!handle || !block) return -3;
    if (block->block_type != PCAPNG_INTERFACE_DESCRIPTION_BLOCK || !block->block_body) return -1;
    // Both arrays share one capacity, starting at 4 and doubling, and are indexed in parallel.
    if (handle->interface_count == handle->interface_capacity) {
        uint64_t capacity = handle->interface_capacity ? handle->interface_capacity * 2 : 4;
        auto* grown = static_cast<pcapng_packet_interface*>(
            std::realloc(handle->interfaces, capacity * sizeof(pcapng_packet_interface)));
        if (!grown) return -1;
        handle->interfaces = grown;
        auto* settings = static_cast<pcapng_interface_settings*>(
            std::realloc(handle->interface_settings, capacity * sizeof(pcapng_interface_settings)));
        if (!settings) return -1;
        handle->interface_settings = settings;
        handle->interface_capacity = capacity;
    }
    pcapng_packet_interface entry{};
    entry.link_type = pcapng_load16(block->block_body, false);
    char* name = __alloc_option_string(block, PCAPNG_OPT_IF_NAME);
    char* description = __alloc_option_string(block, PCAPNG_OPT_IF_DESCRIPTION);
    // An option that is present but whose string could not be made is a failure; an absent option
    // just leaves the field null.
    if ((!name && pcapng_find_option(block, PCAPNG_OPT_IF_NAME)) ||
        (!description && pcapng_find_option(block, PCAPNG_OPT_IF_DESCRIPTION))) {
        std::free(name);
        std::free(description);
        return -1;
    }
    entry.name = name;
    entry.description = description;
    const pcapng_option* tsresol = pcapng_find_option(block, PCAPNG_OPT_IF_TSRESOL);
    // if_tsresol is used only when it is one byte long; otherwise the default of microseconds
    // applies.
    entry.timestamp_resolution =
        tsresol && tsresol->option_length == 1 ? resolution_of_tsresol(tsresol->data[0]) : kDefaultResolution;
    pcapng_interface_settings settings{};
    settings.snap_length = pcapng_load32(block->block_body + 4, false);
    // Numbers in options are in their section's byte order: the handle's
    // current one for a block just read (the blocks written here state no
    // offset).
    settings.timestamp_offset =
        static_cast<int64_t>(option_number(block, PCAPNG_OPT_IF_TSOFFSET, 8, handle->swap_endianness));
    // Both arrays are filled at the same index before the count goes up.
    handle->interface_settings[handle->interface_count] = settings;
    handle->interfaces[handle->interface_count++] = entry;
    return 0;
}

int __get_interface(pcapng_handle* handle, uint64_t index, pcapng_packet_interface* out) {
    PCAPNG_REQUIRE(handle, 315, -3);
    PCAPNG_REQUIRE(handle->interface_count != 0, 316, -1);
    if (!out || index >= handle->interface_count) return -1;
    *out = handle->interfaces[index];
    return 0;
}

int pcapng_write_packet(pcapng_handle* handle, const pcapng_packet_interface* interface,
                        const pcapng_packet_header* header, const void* data) {
    PCAPNG_REQUIRE(handle, 450, -3);
    PCAPNG_REQUIRE(interface, 453, -3);
    PCAPNG_REQUIRE(header, 451, -3);
    // Data may be null only for an empty packet.
    PCAPNG_REQUIRE(data || header->captured_length == 0, 452, -3);
    if (!handle->stream) return -3;

    uint64_t index = find_interface(handle, *interface);
    if (index == kNoInterface) index = add_interface(handle, *interface);
    if (index == kNoInterface) {
        handle->failed = true;
        return -1;
    }
    handle->recent_interface = index;
    // Relative to the section: with offset 3 and table index 5 the block states interface 2.
    const uint32_t interface_id = static_cast<uint32_t>(index - handle->section_interface_offset);
    if (!write_enhanced_packet(handle, interface_id, handle->interfaces[index].timestamp_resolution, *header, data)) {
        handle->failed = true;
        return -1;
    }
    return 0;
}

int pcapng_read_packet(pcapng_handle* handle, pcapng_packet_interface* interface, pcapng_packet_header* header,
                       const uint8_t** data) {
    // 0 means end of stream or any failure, 1 a packet.
    PCAPNG_REQUIRE(handle, 326, 0);
    PCAPNG_REQUIRE(interface, 327, 0);
    PCAPNG_REQUIRE(header, 328, 0);
    PCAPNG_REQUIRE(data, 329, 0);
    // Frees the previous packet's block, so data returned by the last call is no longer valid.
    pcapng_free_block(handle->last_block);
    handle->last_block = nullptr;

    pcapng_block* block = nullptr;
    for (;;) {
        pcapng_read_block(handle->stream, &block, &handle->swap_endianness);
        if (!block) return 0;
        if (block->block_type == PCAPNG_ENHANCED_PACKET_BLOCK || block->block_type == PCAPNG_SIMPLE_PACKET_BLOCK) break;
        if (block->block_type == PCAPNG_SECTION_HEADER_BLOCK) {
            // A new section: interface ids in later packets count from here.
            handle->section_interface_offset = static_cast<uint32_t>(handle->interface_count);
        } else if (block->block_type == PCAPNG_INTERFACE_DESCRIPTION_BLOCK) {
            __append_interface_block(handle, block);
        }
    }

    *data = nullptr;
    const uint8_t* body = block->block_body;
    const bool swap = handle->swap_endianness;
    // A packet of an interface that no description block of its section
    // introduced is damage: it has no link type to be read by. The index is
    // taken in 64 bits so that a large id cannot wrap round onto an
    // interface of an earlier section.
    const uint64_t index = block->block_type == PCAPNG_ENHANCED_PACKET_BLOCK
                               ? uint64_t{handle->section_interface_offset} + pcapng_load32(body, false)
                               : handle->section_interface_offset;
    // A packet whose interface is unknown ends reading, as the end of the stream would.
    if (__get_interface(handle, index, interface) != 0) {
        pcapng_free_block(block);
        return 0;
    }
    if (block->block_type == PCAPNG_ENHANCED_PACKET_BLOCK) {
        // A captured length that runs past the block's data leaves no telling
        // where the packet ends: damage, not a packet made up to that length.
        const uint32_t captured = pcapng_load32(body + 12, false);
        if (captured > block->block_total_length - PCAPNG_EPB_MIN_LENGTH) {
            pcapng_free_block(block);
            return 0;
        }
        // Guards the divisions below against a zero resolution.
        const uint64_t resolution = interface->timestamp_resolution ? interface->timestamp_resolution : kDefaultResolution;
        const uint64_t ticks = (uint64_t{pcapng_load32(body + 4, false)} << 32) | pcapng_load32(body + 8, false);
        // Added in wrapping arithmetic, so that no offset a file states can overflow.
        const uint64_t offset = static_cast<uint64_t>(handle->interface_settings[index].timestamp_offset);
        // At microsecond resolution, 1500000 ticks give 1 second plus a remainder of 500000 ticks,
        // which becomes 500000000 nanoseconds.
        header->timestamp.seconds = static_cast<int64_t>(ticks / resolution + offset);
        // The remainder times 10^9 can exceed 64 bits at high resolutions, so it is multiplied in
        // 128 bits.
        header->timestamp.nanoseconds = static_cast<int64_t>(static_cast<unsigned __int128>(ticks % resolution) *
                                                             kNanosecondsPerSecond / resolution);
        header->captured_length = captured;
        header->original_length = pcapng_load32(body + 16, false);
        // Numbers in options are stored in the section's byte order.
        header->flags = static_cast<uint32_t>(option_number(block, PCAPNG_OPT_EPB_FLAGS, 4, swap));
        header->dropcount = option_number(block, PCAPNG_OPT_EPB_DROPCOUNT, 8, swap);
        const pcapng_option* queue = pcapng_find_option(block, PCAPNG_OPT_EPB_QUEUE);
        header->queue = queue && queue->option_length != 0 ? pcapng_load32(queue->data, swap) : 0;
        *data = body + 20;
    } else {
        // The block holds the packet cut to its interface's snap length and
        // padded to 4 bytes; the padding is no packet data.
        *header = pcapng_packet_header{};
        const uint32_t original = pcapng_load32(body, false);
        const uint32_t snap_length = handle->interface_settings[index].snap_length;
        // The block's room, and then the snap length when nonzero, cap the captured length: an
        // original of 1500 with 68 bytes of room and a snap length of 64 gives 64.
        uint32_t captured = std::min(original, block->block_total_length - PCAPNG_SPB_MIN_LENGTH);
        if (snap_length != 0) captured = std::min(captured, snap_length);
        header->captured_length = captured;
        header->original_length = original;
        *data = body + 4;
    }
    // A new copy per packet; the caller frees it.
    header->comment = __alloc_option_string(block, PCAPNG_OPT_COMMENT);
    // Kept so that *data stays valid until the next read or close.
    handle->last_block = block;
    return 1;
}

int pcapng_flush(pcapng_handle* handle) {
    PCAPNG_REQUIRE(handle, 570, -3);
    return pcapng_io_flush(handle->stream);
}

int pcapng_close(pcapng_handle* handle) {
    PCAPNG_REQUIRE(handle, 558, 0);
    const bool failed = handle->failed;
    // The stream is closed and the handle freed in every case; a close error is returned first,
    // then -1 if any earlier write failed.
    int result = pcapng_io_close(handle->stream);
    handle->stream = nullptr;
    free_handle(handle);
    if (result != 0) return result;
    return failed ? -1 : 0;
}
