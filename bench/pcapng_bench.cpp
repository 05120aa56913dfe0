// Writes CAN-sized packets through the pcapng library as fast as it goes and
// prints the rate. Usage: pcapng_bench <output file> [packet count]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "pcapng_ext.h"

namespace {

constexpr uint16_t kSocketCan = 227;
constexpr uint64_t kNanosecondsPerSecond = 1000000000;

constexpr uint32_t kIdentifiers = 48;

// A 16-byte SocketCAN frame as cyclic bus traffic looks: a big-endian
// identifier out of a few dozen, length 8, and a payload of a rolling counter,
// two slowly moving signals, a noisy one, a constant and a checksum.
void make_frame(uint8_t* frame, uint64_t n) {
    const uint32_t slot = static_cast<uint32_t>(n % kIdentifiers);
    const uint32_t id = 0x100 + slot * 7;
    const uint64_t round = n / kIdentifiers;
    frame[0] = static_cast<uint8_t>(id >> 24);
    frame[1] = static_cast<uint8_t>(id >> 16);
    frame[2] = static_cast<uint8_t>(id >> 8);
    frame[3] = static_cast<uint8_t>(id);
    frame[4] = 8;
    frame[5] = frame[6] = frame[7] = 0;
    frame[8] = static_cast<uint8_t>(round & 0x0F);
    frame[9] = static_cast<uint8_t>((round >> 6) + slot);
    frame[10] = static_cast<uint8_t>(round >> 10);
    frame[11] = static_cast<uint8_t>((round * 0x9E3779B1u) >> 27);
    frame[12] = static_cast<uint8_t>(slot * 13);
    frame[13] = 0xFF;
    frame[14] = static_cast<uint8_t>(round >> 3);
    uint8_t checksum = 0;
    for (int i = 8; i < 15; ++i) checksum ^= frame[i];
    frame[15] = checksum;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output file> [packet count]\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];
    const uint64_t count = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 5000000;

    const char* names[] = {"CAN1", "CAN2", "CAN3"};
    uint64_t time = 1700000000ull * kNanosecondsPerSecond;
    uint8_t frame[16];
    uint64_t block_bytes = 0;

    const auto start = std::chrono::steady_clock::now();
    pcapng_handle* handle = pcapng_open(path, "wb");
    if (!handle) {
        std::fprintf(stderr, "Unable to open: %s\n", path);
        return 1;
    }
    for (uint64_t n = 0; n < count; ++n) {
        make_frame(frame, n);
        time += 50000 + (n * 7919) % 150000;
        pcapng_packet_interface interface{kSocketCan, names[n % 3], names[n % 3], kNanosecondsPerSecond};
        pcapng_packet_header header{};
        header.timestamp.seconds = static_cast<int64_t>(time / kNanosecondsPerSecond);
        header.timestamp.nanoseconds = static_cast<int64_t>(time % kNanosecondsPerSecond);
        header.captured_length = header.original_length = sizeof frame;
        header.flags = n % 2 ? 1 : 2;
        if (pcapng_write_packet(handle, &interface, &header, frame) != 0) {
            std::fprintf(stderr, "write failed at packet %llu\n", static_cast<unsigned long long>(n));
            break;
        }
        block_bytes += 32 + 16 + 8 + 4;  // EPB with its data, epb_flags and end-of-options
    }
    const int closed = pcapng_close(handle);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (closed != 0) {
        std::fprintf(stderr, "closing %s failed\n", path);
        return 1;
    }

    struct stat st {};
    stat(path, &st);
    const char* slash = std::strrchr(path, '/');
    std::printf("%-18s %9llu packets %7.3f s %10.0f packets/s %7.1f MB/s pcapng %7.1f MB/s file (%lld bytes)\n",
                slash ? slash + 1 : path,
                static_cast<unsigned long long>(count), seconds, count / seconds, block_bytes / seconds / 1e6,
                st.st_size / seconds / 1e6, static_cast<long long>(st.st_size));
    return 0;
}
