// The public face of the pcapng library: open a pcapng file (plain, gzip or
// zstd by the name's extension), write packets on interfaces that are
// described the first time they are used, read packets back, close.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pcapng_internal.h"
#include "pcapng_io.h"

// The identity of one capture interface. Two interfaces are the same only
// when all four fields agree (strings by content; null equals only null).
struct pcapng_packet_interface {
    uint16_t link_type;
    const char* name;               // if_name, or null
    const char* description;        // if_description, or null
    uint64_t timestamp_resolution;  // ticks per second; 0: none stated
};

// What an interface description block states beyond the interface's
// identity that reading its packets needs. The handle keeps it beside each
// interface: the interface record is the identity alone.
struct pcapng_interface_settings {
    uint32_t snap_length;      // most bytes captured of a packet; 0: no limit
    int64_t timestamp_offset;  // if_tsoffset: seconds added to every packet time
};

struct pcapng_timestamp {
    int64_t seconds;
    int64_t nanoseconds;
};

// One packet's header. A null comment and zero flags, dropcount or queue are
// not written.
struct pcapng_packet_header {
    pcapng_timestamp timestamp;
    uint32_t captured_length;  // bytes present in the packet data
    uint32_t original_length;  // length on the wire
    const char* comment;       // opt_comment; from pcapng_read_packet a copy the caller frees
    uint32_t flags;            // epb_flags
    uint64_t dropcount;        // epb_dropcount
    uint32_t queue;            // epb_queue
};

// Section header information; the strings are owned by the record.
struct pcapng_file_info {
    uint16_t major_version;
    uint16_t minor_version;
    char* file_comment;
    char* hardware_desc;
    char* os_desc;
    char* user_app_desc;
};

// One open pcapng file.
struct pcapng_handle {
    pcapng_io_stream* stream;
    pcapng_file_info* file_info;
    pcapng_block* last_block;  // holds the data of the packet read last
    uint64_t interface_count;
    pcapng_packet_interface* interfaces;  // every interface of the file, strings owned
    uint32_t section_interface_offset;    // first interface of the current section
    bool swap_endianness;                 // current section's byte order is not the host's

    uint64_t interface_capacity;
    pcapng_interface_settings* interface_settings;  // one for each entry of interfaces
    uint64_t recent_interface;  // index the previous packet went to: checked first
    uint8_t* packet_buffer;     // reused for every enhanced packet block
    size_t packet_buffer_size;
    bool failed;  // a packet or block was refused or could not be written
};

// Opens path (stream chosen by extension) and creates a handle over it; with
// mode "wb" the section header block is written before this returns. Null
// when the file does not open or the mode holds none of 'r', 'a', 'w'.
pcapng_handle* pcapng_open(const char* path, const char* mode);

// A handle over stream by the letters of mode: 'r' reads the first block
// (section information); 'a' with '+' scans the file's interfaces to append
// after them; 'w' (or 'a' alone) writes a section header block from file_info
// (null: version 1.0, no strings). On success the handle owns stream and
// file_info (read mode discards file_info for what the file says); on null
// neither has been taken.
pcapng_handle* pcapng_create(pcapng_io_stream* stream, const char* mode, pcapng_file_info* file_info);

// Writes a section header block from file_info, which the handle takes.
// 0; -3 for a null argument; -1 when the block could not be built or written.
int pcapng_init(pcapng_handle* handle, pcapng_file_info* file_info);

pcapng_file_info* pcapng_create_default_file_info();
pcapng_file_info* pcapng_create_file_info(const char* os_desc, const char* hardware_desc,
                                          const char* user_app_desc, const char* file_comment);
void pcapng_free_file_info(pcapng_file_info* file_info);
pcapng_file_info* pcapng_get_file_info(pcapng_handle* handle);

// Writes one packet as an enhanced packet block, preceded by an interface
// description block when this interface is new in the section. Nothing passed
// in is changed or kept; data may be null when captured_length is 0.
// 0; -3 for a missing argument or stream; -1 when the packet was refused (an
// option value or block too long) or the stream failed. A -1 also makes
// pcapng_close report failure.
int pcapng_write_packet(pcapng_handle* handle, const pcapng_packet_interface* interface,
                        const pcapng_packet_header* header, const void* data);

// Reads the next packet (enhanced or simple packet block). 1 for a packet,
// with every field of interface and header filled; 0 at the end, on damage
// (also a packet whose interface no description block of its section
// introduced, and an enhanced packet block whose captured length runs past
// the block) or for a null argument. The interface's strings
// and *data stay valid until the next call or pcapng_close; header->comment
// is a new string the caller frees.
int pcapng_read_packet(pcapng_handle* handle, pcapng_packet_interface* interface,
                       pcapng_packet_header* header, const uint8_t** data);

int pcapng_flush(pcapng_handle* handle);

// Closes the stream (finishing a compressed one) and frees the handle. 0 when
// everything written reached the file; non-zero when any write, flush or the
// close failed, or a packet was refused. 0 for a null handle.
int pcapng_close(pcapng_handle* handle);

// Internal, exposed for tests.
int __append_interface_block(pcapng_handle* handle, const pcapng_block* block);
int __get_interface(pcapng_handle* handle, uint64_t index, pcapng_packet_interface* out);
int safe_strcmp(const char* a, const char* b);
uint8_t get_timestamp_resolution_precision(uint64_t resolution);
