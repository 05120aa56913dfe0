// Measures reading a BLF file: either only inflating its log containers on
// one thread with zlib ("inflate", the reference), or the whole pipeline
// through File::read() ("read"). Prints one line of figures; run each mode in its own process so
// that the peak memory belongs to that mode alone.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sys/resource.h>
#include <vector>
#include <zlib.h>

#include "blf/File.h"

namespace {

// ru_maxrss is the process's high-water mark of resident memory, in kibibytes on Linux, so the
// callers divide by 1024 to print megabytes.
long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int inflateOnly(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "cannot open " << path << "\n";
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    // Skips the first 144 bytes without reading them and takes everything after them as a run of
    // containers, each with a 32-byte header.
    in.seekg(144);
    uint64_t bytes = 0, containers = 0;
    std::vector<char> compressed;
    std::vector<Bytef> inflated;
    for (;;) {
        char head[32];
        // A short read ends the loop, whether at end of file or inside a header. Object size is at
        // offset 8, method at 16 and uncompressed size at 24, copied in host byte order.
        if (!in.read(head, sizeof head)) break;
        uint32_t objectSize, uncompressedSize;
        uint16_t method;
        std::memcpy(&objectSize, head + 8, 4);
        std::memcpy(&method, head + 16, 2);
        std::memcpy(&uncompressedSize, head + 24, 4);
        compressed.resize(objectSize - 32);
        if (!in.read(compressed.data(), objectSize - 32)) break;
        // Skips objectSize % 4 bytes of padding behind the payload; for example, an objectSize of
        // 1001 skips 1 byte.
        in.seekg(objectSize % 4, std::ios::cur);
        inflated.resize(uncompressedSize);
        // Method 2 goes through zlib's uncompress into a buffer of the stated size; any other
        // method is copied as stored, clipped to the smaller of the two sizes.
        if (method == 2) {
            uLongf length = uncompressedSize;
            if (::uncompress(inflated.data(), &length, reinterpret_cast<const Bytef*>(compressed.data()),
                             static_cast<uLong>(compressed.size())) != Z_OK) {
                std::cerr << "container " << containers << " does not inflate\n";
                return 1;
            }
        } else {
            std::memcpy(inflated.data(), compressed.data(), std::min<size_t>(compressed.size(), uncompressedSize));
        }
        // The rate counts the stated uncompressed size, not the bytes that were actually produced.
        bytes += uncompressedSize;
        ++containers;
    }
    const double t = seconds(start);
    std::printf("inflate: %.3f s, %llu containers, %.1f MB/s of uncompressed stream, peak memory %.1f MB\n", t,
                static_cast<unsigned long long>(containers), bytes / t / 1e6, peakRssKiB() / 1024.0);
    return 0;
}

int readAll(const char* path) {
    // The clock starts before open, so opening is timed here; inflate mode starts timing only
    // after its open succeeds.
    const auto start = std::chrono::steady_clock::now();
    blf::File file;
    file.open(path, std::ios_base::in);
    if (!file.is_open()) {
        std::cerr << "cannot open " << path << "\n";
        return 1;
    }
    uint64_t objects = 0;
    // read() returns null when no object is left; the caller owns each object, and deleting it at
    // once keeps peak memory to what the pipeline itself holds.
    while (blf::ObjectHeaderBase* object = file.read()) {
        ++objects;
        delete object;
    }
    const double t = seconds(start);
    // Read before close() while the file still holds its count of uncompressed bytes.
    const uint64_t bytes = file.currentUncompressedFileSize;
    file.close();
    std::printf("read:    %.3f s, %llu objects, %.2f M objects/s, %.1f MB/s of uncompressed stream, peak memory %.1f MB\n",
                t, static_cast<unsigned long long>(objects), objects / t / 1e6, bytes / t / 1e6,
                peakRssKiB() / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 means wrong usage; 1 means a failure to open or to inflate.
    if (argc != 3 || (std::strcmp(argv[1], "inflate") != 0 && std::strcmp(argv[1], "read") != 0)) {
        std::cerr << "usage: blf_read_bench inflate|read FILE.blf\n";
        return 2;
    }
    return std::strcmp(argv[1], "inflate") == 0 ? inflateOnly(argv[2]) : readAll(argv[2]);
}
