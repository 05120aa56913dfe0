/*
 * Builds the test helpers on the library's stream and packet calls. MemoryStream installs read,
 * write and close callbacks on a library stream record, so reads come from its public byte vector
 * and writes append to it. writePacket and readPackets translate between the string-owning Packet
 * and the library's interface and header structs. writeFile and the path form of readPackets open
 * a handle, run that loop and close it. The put helpers append little-endian integers for blocks
 * built by hand.
 */
#include "pcapng_test_util.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pcapng_test {

namespace {

// Copies at most what remains after position, so a read at the end returns 0. requested grows by
// the full length asked even when fewer bytes come back: 10 asked with 4 left returns 4 but adds
// 10.
int64_t memoryRead(void* context, void* buffer, size_t length) {
    auto* self = static_cast<MemoryStream*>(context);
    self->requested += length;
    size_t n = std::min(length, self->bytes.size() - self->position);
    if (n) std::memcpy(buffer, self->bytes.data() + self->position, n);
    self->position += n;
    return static_cast<int64_t>(n);
}

// Appends whatever the position, so a write never overwrites bytes already in the vector and
// leaves position where it was; it always reports the whole length as written.
int64_t memoryWrite(void* context, const void* buffer, size_t length) {
    auto* self = static_cast<MemoryStream*>(context);
    const auto* in = static_cast<const uint8_t*>(buffer);
    self->bytes.insert(self->bytes.end(), in, in + length);
    return static_cast<int64_t>(length);
}

// Nothing to release, since the bytes belong to the MemoryStream object rather than to the stream
// record.
int memoryClose(void*) { return 0; }

}  // namespace

// The record keeps this object as its context, so the callbacks reach this instance's vector and
// counters; the close callback is given at creation, while read and write are set on the record
// afterwards.
MemoryStream::MemoryStream(std::vector<uint8_t> initial) : bytes(std::move(initial)) {
    stream_ = pcapng_io_new_stream(this, memoryClose);
    stream_->read = memoryRead;
    stream_->write = memoryWrite;
}

// After release() stream_ is null, so closing the record is left to whoever took it.
MemoryStream::~MemoryStream() { pcapng_io_close(stream_); }

pcapng_io_stream* MemoryStream::release() {
    pcapng_io_stream* stream = stream_;
    stream_ = nullptr;
    return stream;
}

// Absent optional strings become null pointers, not empty strings, so a present but empty name
// stays apart from no name. An original_length of 0 stands for the captured size: 16 data bytes
// with original_length 0 give 16 for both.
int writePacket(pcapng_handle* handle, const Packet& packet) {
    pcapng_packet_interface interface{packet.link_type, packet.has_name ? packet.name.c_str() : nullptr,
                                      packet.has_description ? packet.description.c_str() : nullptr,
                                      packet.resolution};
    pcapng_packet_header header{};
    header.timestamp.seconds = packet.seconds;
    header.timestamp.nanoseconds = packet.nanoseconds;
    header.captured_length = static_cast<uint32_t>(packet.data.size());
    header.original_length = packet.original_length ? packet.original_length : header.captured_length;
    header.comment = packet.has_comment ? packet.comment.c_str() : nullptr;
    header.flags = packet.flags;
    header.dropcount = packet.dropcount;
    header.queue = packet.queue;
    // Zero bytes of data are passed as an explicit null, since an empty vector's data() may or may
    // not be null.
    return pcapng_write_packet(handle, &interface, &header, packet.data.empty() ? nullptr : packet.data.data());
}

// Returns -100 when the file cannot be opened. The result of each writePacket is not checked, so
// only pcapng_close's result is returned.
int writeFile(const std::string& path, const std::vector<Packet>& packets) {
    pcapng_handle* handle = pcapng_open(path.c_str(), "wb");
    if (!handle) return -100;
    for (const Packet& packet : packets) writePacket(handle, packet);
    return pcapng_close(handle);
}

// Stops at the first result other than 1, so both the end of the input and a failure end the list
// with the packets read before. The same interface and header structs are reused for every read.
std::vector<Packet> readPackets(pcapng_handle* handle) {
    std::vector<Packet> packets;
    pcapng_packet_interface interface{};
    pcapng_packet_header header{};
    const uint8_t* data = nullptr;
    while (pcapng_read_packet(handle, &interface, &header, &data) == 1) {
        Packet p;
        p.link_type = interface.link_type;
        p.has_name = interface.name != nullptr;
        p.name = interface.name ? interface.name : "";
        p.has_description = interface.description != nullptr;
        p.description = interface.description ? interface.description : "";
        p.resolution = interface.timestamp_resolution;
        p.seconds = header.timestamp.seconds;
        p.nanoseconds = header.timestamp.nanoseconds;
        p.original_length = header.original_length;
        p.has_comment = header.comment != nullptr;
        p.comment = header.comment ? header.comment : "";
        // header.comment is freed once copied, so it is treated as the caller's to free; the
        // interface name and description are only copied.
        std::free(const_cast<char*>(header.comment));
        p.flags = header.flags;
        p.dropcount = header.dropcount;
        p.queue = header.queue;
        // Copies captured_length bytes at once, before the next read call can reuse data.
        p.data.assign(data, data + header.captured_length);
        packets.push_back(std::move(p));
    }
    return packets;
}

std::vector<Packet> readPackets(const std::string& path) {
    pcapng_handle* handle = pcapng_open(path.c_str(), "rb");
    // A file that does not open gives an empty list, the same as a file without packets.
    if (!handle) return {};
    std::vector<Packet> packets = readPackets(handle);
    pcapng_close(handle);
    return packets;
}

// Low byte first: put16(out, 0x1234) appends 0x34 then 0x12, and put32 and put64 stack the halves
// the same way.
void put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, static_cast<uint16_t>(value));
    put16(out, static_cast<uint16_t>(value >> 16));
}

void put64(std::vector<uint8_t>& out, uint64_t value) {
    put32(out, static_cast<uint32_t>(value));
    put32(out, static_cast<uint32_t>(value >> 32));
}

}  // namespace pcapng_test
