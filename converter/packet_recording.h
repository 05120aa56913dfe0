// Packets and per-object messages kept in the order they were produced, so
// that objects can be encoded on other threads while one thread writes the
// output and says the messages in file order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pcapng_ext.h"

namespace pcapng_exporter {

class packet_recording {
public:
    // A packet ready for the library: `interface` with its final name and
    // description (the same text), `header` with its final flags. Every
    // text and byte is copied.
    void add_packet(const pcapng_packet_interface& interface, const pcapng_packet_header& header,
                    const uint8_t* data);
    // A message for standard error, copied.
    void add_message(const char* text);

    // Hands every entry over in the order it was added: packets to
    // `packet(interface, header, data)`, messages to `message(text)`. The
    // pointers stay valid until the recording changes.
    template <class OnPacket, class OnMessage>
    void replay(OnPacket&& packet, OnMessage&& message) const {
        for (const entry& e : entries_) {
            const char* text = bytes_.data() + e.text;
            if (e.is_message) {
                message(text);
                continue;
            }
            const pcapng_packet_interface interface{e.link_type, text, text, e.resolution};
            pcapng_packet_header header = e.header;
            header.comment = e.comment == no_comment ? nullptr : bytes_.data() + e.comment;
            packet(interface, header, reinterpret_cast<const uint8_t*>(bytes_.data() + e.data));
        }
    }

    bool empty() const { return entries_.empty(); }
    // Forgets every entry, keeping the memory for the next use.
    void clear();

private:
    static constexpr size_t no_comment = SIZE_MAX;

    // Offsets into bytes_: texts are NUL-terminated there.
    struct entry {
        bool is_message;
        uint16_t link_type;
        uint64_t resolution;
        size_t text;  // the interface name, or the message
        size_t comment;
        size_t data;
        pcapng_packet_header header;  // its comment pointer is not kept
    };

    size_t append(const void* data, size_t size);
    size_t append_text(const char* text);

    std::vector<entry> entries_;
    std::vector<char> bytes_;
};

}  // namespace pcapng_exporter
