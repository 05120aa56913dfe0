// Helpers of the pcapng tests: an in-memory stream, packet records that own
// their strings, and writing and reading whole files of packets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pcapng_ext.h"
#include "pcapng_io.h"

namespace pcapng_test {

// A stream over a byte vector: reads from position, appends writes. It counts
// the bytes asked of it so a test can see how far a reader went.
class MemoryStream {
public:
    explicit MemoryStream(std::vector<uint8_t> initial = {});
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    pcapng_io_stream* get() { return stream_; }
    // Hands the stream record to a handle; this object must outlive the handle.
    pcapng_io_stream* release();

    std::vector<uint8_t> bytes;
    size_t position = 0;
    size_t requested = 0;

private:
    pcapng_io_stream* stream_;
};

// One packet as written or read, with its strings held by value.
struct Packet {
    uint16_t link_type = 227;
    std::string name;
    bool has_name = true;
    std::string description;
    bool has_description = true;
    uint64_t resolution = 1000000000;
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
    uint32_t original_length = 0;  // 0: the data's size
    std::string comment;
    bool has_comment = false;
    uint32_t flags = 0;
    uint64_t dropcount = 0;
    uint32_t queue = 0;
    std::vector<uint8_t> data;
};

// Writes packet through the handle; returns pcapng_write_packet's result.
int writePacket(pcapng_handle* handle, const Packet& packet);

// Writes the packets to path (stream by extension); pcapng_close's result.
int writeFile(const std::string& path, const std::vector<Packet>& packets);

// Every packet pcapng_read_packet gives for path.
std::vector<Packet> readPackets(const std::string& path);
std::vector<Packet> readPackets(pcapng_handle* handle);

// Little-endian helpers for building blocks by hand.
void put16(std::vector<uint8_t>& out, uint16_t value);
void put32(std::vector<uint8_t>& out, uint32_t value);
void put64(std::vector<uint8_t>& out, uint64_t value);

}  // namespace pcapng_test
