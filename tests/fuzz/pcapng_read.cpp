// pcapng_read_packet over the input as a plain file, as the content of a
// gzip and of a zstd file, and as a damaged gzip and zstd file itself.
#include <cstdlib>
#include <cstring>
#include <vector>
#include <zlib.h>
#include <zstd.h>

#include "fuzz_support.h"
#include "pcapng_ext.h"

namespace {

// Reads every packet and touches every byte it hands out, so that a
// sanitizer sees any that lies outside what was read.
void read_all(const std::string& path) {
    pcapng_handle* handle = pcapng_open(path.c_str(), "rb");
    if (!handle) return;
    // A packet always comes with its interface filled in from the file's
    // table: never with the name that the record held before.
    static const char stale[] = "stale";
    pcapng_packet_interface interface{0, stale, stale, 0};
    pcapng_packet_header header{};
    const uint8_t* data = nullptr;
    volatile uint32_t sink = 0;
    while (pcapng_read_packet(handle, &interface, &header, &data) == 1) {
        if (interface.name == stale || interface.description == stale) __builtin_trap();
        if (header.captured_length > 0 && !data) __builtin_trap();
        for (uint32_t i = 0; i < header.captured_length; ++i) sink = sink + data[i];
        if (interface.name) sink = sink + static_cast<uint32_t>(std::strlen(interface.name));
        if (interface.description) sink = sink + static_cast<uint32_t>(std::strlen(interface.description));
        if (header.comment) sink = sink + static_cast<uint32_t>(std::strlen(header.comment));
        std::free(const_cast<char*>(header.comment));
        header.comment = nullptr;
        interface.name = interface.description = stale;
    }
    pcapng_close(handle);
}

void write_gzip(const std::string& path, const uint8_t* data, size_t size) {
    gzFile file = gzopen(path.c_str(), "wb1");
    if (!file) std::abort();
    if (size > 0 && gzwrite(file, data, static_cast<unsigned>(size)) != static_cast<int>(size)) std::abort();
    if (gzclose(file) != Z_OK) std::abort();
}

void write_zstd(const std::string& path, const uint8_t* data, size_t size) {
    std::vector<uint8_t> compressed(ZSTD_compressBound(size));
    const size_t length = ZSTD_compress(compressed.data(), compressed.size(), data, size, 1);
    if (ZSTD_isError(length)) std::abort();
    fuzz::write_file(path, compressed.data(), length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string plain = fuzz::scratch_path("input.pcapng");
    static const std::string gzip = fuzz::scratch_path("input.pcapng.gz");
    static const std::string zstd = fuzz::scratch_path("input.pcapng.zst");

    fuzz::write_file(plain, data, size);
    read_all(plain);
    write_gzip(gzip, data, size);
    read_all(gzip);
    write_zstd(zstd, data, size);
    read_all(zstd);
    // The input itself as compressed files: damaged streams of either kind
    // (gzip reads what is not gzip as it stands).
    fuzz::write_file(gzip, data, size);
    read_all(gzip);
    fuzz::write_file(zstd, data, size);
    read_all(zstd);
    return 0;
}
