// The converter's one way into the pcapng library: resolves each packet's
// interface name and direction through the channel mappings and writes it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "mapping.h"
#include "pcapng_ext.h"

namespace pcapng_exporter {

// Per-packet values of the typed writers (write_lin).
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

// Owns the output (from construction to close()) and the ordered mapping
// list. Copies are cheap and meant to be passed by value: a copy shares the
// output and a snapshot of the list as it was when the copy was taken, so a
// mapping appended later never reaches a copy taken before. Neither the
// exporter nor a copy closes the output on destruction; only close() does.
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
    // are written, and the direction bits of the header's flags. A packet the
    // library refuses is reported by the library and makes close() fail.
    void write_packet(uint32_t channel_key, pcapng_packet_interface interface, pcapng_packet_header header,
                      const uint8_t* data);

    // Writes one LIN packet (link type 212) of 8 + payload-length bytes; a
    // stated payload length above 8 is cut to 8, in byte 4 as well.
    void write_lin(frame_header header, lin_frame frame);

    // Appends a mapping behind those already present; packets written
    // through copies taken before do not see it.
    void append_mapping(channel_mapping mapping);
    const mapping_list& mappings() const { return *mappings_; }

    // Finishes and closes the output. 0 when everything reached the file;
    // non-zero when any write or the close itself failed. Further calls do
    // nothing and return 0.
    int close();

private:
    // A plain pointer on purpose: every copy holds the same handle, and only
    // close() releases it, so that destroying a copy (each encoder destroys
    // its own) never closes the output under the others. After close() the
    // copies still hold it: none may write then.
    pcapng_handle* handle_ = nullptr;
    // Shared with the copies; changed in place only while no copy shares it.
    std::shared_ptr<mapping_list> mappings_;
};

}  // namespace pcapng_exporter
