// The converter's one way into the pcapng library: resolves each packet's
// interface name and direction through the channel mappings and writes it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mapping.h"
#include "mapping_table.h"
#include "packet_recording.h"
#include "pcapng_ext.h"

namespace pcapng_exporter {

// Per-packet values of the typed writers (write_lin, write_frame and the
// others that take one).
struct frame_header {
    uint32_t channel = 0;  // channel key used for the mapping
    uint64_t timestamp_resolution = 0;  // ticks per second of the packet's interface
    struct {
        uint64_t seconds = 0;
        uint64_t nanoseconds = 0;
    } timestamp;           // since the Unix epoch
    const char* comment = nullptr;
    uint32_t flags = 0;    // epb_flags; bits 0-1 the direction
    uint32_t queue = 0;
};

// A LIN packet as it goes to the file: an 8-byte header whose byte 4 holds
// the payload length in bits 4-7, then up to 8 data bytes.
using lin_frame = std::array<uint8_t, 16>;

// A SocketCAN frame as a program holds it; write_can turns it into the
// packet (the identifier word big-endian, the rest as it stands).
struct canfd_frame {
    uint32_t can_id = 0;  // host order: bits 0-28 the identifier, 29 error, 30 remote, 31 extended
    uint8_t len = 0;      // number of data bytes
    uint8_t flags = 0;    // CAN FD: 0x01 bit rate switch, 0x02 error state indicator, 0x04 CAN FD frame
    std::array<uint8_t, 2> reserved{};
    std::array<uint8_t, 64> data{};
};

// A FlexRay frame as a program holds it; write_flexray packs its header
// fields into the 5-byte frame header of the packet.
struct flexray_frame {
    uint8_t measurement_header = 0;  // packet type in bits 0-6 (1: frame), channel B in bit 7
    uint8_t error_flags = 0;
    // 5 bits: 0x10 reserved, 0x08 payload preamble, 0x04 data frame (clear
    // for a null frame), 0x02 sync, 0x01 startup.
    uint8_t indicator = 0;
    uint16_t frame_id = 0;       // 11 bits
    uint8_t payload_length = 0;  // in 2-byte words; 7 bits, so at most 127
    uint16_t header_crc = 0;     // 11 bits
    uint8_t cycle_count = 0;     // 6 bits
    std::array<uint8_t, 2 * 127> payload{};
};

// A packet that did not reach the output: the output is incomplete, and
// the run cannot go on without a hole in it.
class write_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Owns the output (from construction to close()) and the ordered mapping
// list. Copies are cheap and meant to be passed by value: a copy shares the
// output and a snapshot of the list as it was when the copy was taken, so a
// mapping appended later never reaches a copy taken before. Neither the
// exporter nor a copy closes the output on destruction; only close() does.
//
// A recording copy (recording_into) resolves its packets as any copy does
// but keeps them, and the messages it is given, in a packet_recording
// instead of writing them, so that it can be used on another thread; the
// owner writes the recording later (write_recorded).
class PcapngExporter {
public:
    // Reads the map file (when `map_file` is not empty), then creates the
    // output, writing its section header block. Throws std::runtime_error
    // naming the map file for any fault of the map file (nothing is created
    // then), and std::invalid_argument "Unable to open: <output>" when the
    // output cannot be created.
    PcapngExporter(std::string output_path, std::string map_file);

    // Writes one packet of `interface.link_type` on the channel `channel_key`.
    // The caller fills the link type and resolution and proposes a name for
    // matching (or null); the mapping decides the name and description that
    // are written, and the direction bits of the header's flags. Throws
    // write_error when the packet could not be written (a failed write of
    // the stream, or a packet the library refuses and reports).
    void write_packet(uint32_t channel_key, pcapng_packet_interface interface, pcapng_packet_header header,
                      const uint8_t* data);

    // Writes one packet of `interface` as it is: no mapping, the
    // interface's own name and description. The library's result: 0 when
    // written, negative when refused (and reported by the library). Written
    // at once, also by a recording copy: not for other threads.
    int write_packet(pcapng_packet_interface interface, pcapng_packet_header header, const uint8_t* data);

    // A fault in one object, said on standard error (or recorded, by a
    // recording copy).
    void report(const char* message);

    // A copy whose packets and messages go into `recording`, which must
    // outlive it and its copies.
    PcapngExporter recording_into(packet_recording& recording) const;

    // Writes the packets and says the messages of `recording`, in their
    // order. Throws write_error at the first packet that could not be
    // written; nothing after it is written or said.
    void write_recorded(const packet_recording& recording);

    // The typed writers: each writes one packet on the channel key
    // `header.channel` through the mapping write_packet, on an interface of the
    // writer's link type with no proposed name and `header`'s resolution,
    // with `header`'s time, comment, flags and queue.

    // One LIN packet (link type 212) of 8 + payload-length bytes; a stated
    // payload length above 8 is cut to 8, in byte 4 as well.
    void write_lin(frame_header header, lin_frame frame);
    // The bytes of `frame` as one packet of `link_type`.
    void write_frame(frame_header header, uint16_t link_type, std::vector<uint8_t> frame);
    // The bytes of `frame` as one Ethernet packet (link type 1).
    void write_ethernet(frame_header header, std::vector<uint8_t> frame);
    // One SocketCAN packet (link type 227) of 8 + len bytes. A frame holds
    // 64 data bytes at most: a larger len is cut to 64, in the packet as
    // well.
    void write_can(frame_header header, canfd_frame frame);
    // One FlexRay packet (link type 210): measurement header, error flags,
    // the 5-byte frame header, then 2 × payload_length payload bytes. Each
    // header field is cut to its width, so that none spills into the next;
    // a payload length above 127 words is cut to 127, in the header as well.
    void write_flexray(frame_header header, flexray_frame frame);

    // Appends a mapping behind those already present, unless one with an
    // equal `when` is there already (it would never apply); packets written
    // through copies taken before do not see it.
    void append_mapping(channel_mapping mapping);
    const mapping_list& mappings() const { return mappings_->list(); }

    // Finishes and closes the output. 0 when everything reached the file;
    // non-zero when any write or the close itself failed. Further calls do
    // nothing and return 0.
    int close();

private:
    // The interface and packet header of a typed writer's packet.
    void write_typed(const frame_header& header, uint16_t link_type, const uint8_t* data, uint32_t length);

    // A plain pointer on purpose: every copy holds the same handle, and only
    // close() releases it, so that destroying a copy (each encoder destroys
    // its own) never closes the output under the others. After close() the
    // copies still hold it: none may write then.
    pcapng_handle* handle_ = nullptr;
    // Shared with the copies; changed in place only while no copy shares it.
    std::shared_ptr<mapping_table> mappings_;
    // Set in recording copies only.
    packet_recording* recording_ = nullptr;
};

// A new NUL-terminated copy of every byte of `text`; the caller releases it
// with delete[].
char* new_str(std::string text);

}  // namespace pcapng_exporter
