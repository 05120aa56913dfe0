/*
 * Copies each entry's texts and bytes into one growing byte vector and keeps offsets into it
 * rather than pointers, so a reallocation as it grows never invalidates an entry; replay turns the
 * offsets back into pointers.
 */
#include "packet_recording.h"

#include <cstring>

namespace pcapng_exporter {

size_t packet_recording::append(const void* data, size_t size) {
    const size_t offset = bytes_.size();
    const char* bytes = static_cast<const char*>(data);
    bytes_.insert(bytes_.end(), bytes, bytes + size);
    return offset;
}

// The terminating NUL is copied too, so replay can hand out the stored text as a C string.
size_t packet_recording::append_text(const char* text) { return append(text, std::strlen(text) + 1); }

void packet_recording::add_packet(const pcapng_packet_interface& interface, const pcapng_packet_header& header,
                                  const uint8_t* data) {
    entry e{};
    e.is_message = false;
    e.link_type = interface.link_type;
    e.resolution = interface.timestamp_resolution;
    e.text = append_text(interface.name);
    e.comment = header.comment ? append_text(header.comment) : no_comment;
    e.data = append(data, header.captured_length);
    e.header = header;
    // The stored header keeps no pointer into the caller's memory; replay sets the comment from
    // `e.comment`.
    e.header.comment = nullptr;
    entries_.push_back(e);
}

void packet_recording::add_message(const char* text) {
    entry e{};
    e.is_message = true;
    e.text = append_text(text);
    e.comment = no_comment;
    entries_.push_back(e);
}

void packet_recording::clear() {
    entries_.clear();
    bytes_.clear();
}

}  // namespace pcapng_exporter
