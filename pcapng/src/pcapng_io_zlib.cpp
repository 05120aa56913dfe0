#include "pcapng_io_zlib.h"

#include <zlib.h>

#include <cstdio>

#include "pcapng_io_gzip_writer.h"

namespace {

// gzread and gzwrite count in int; larger requests go in pieces of this size.
constexpr size_t kMaxChunk = 1u << 30;
// A larger buffer than zlib's default means fewer, larger deflate calls.
constexpr unsigned kGzipBufferSize = 128 * 1024;

gzFile gz_of(void* context) { return static_cast<gzFile>(context); }

// zlib's own level when the mode names none.
constexpr int kDefaultLevel = 6;

// A mode that only writes or appends, with 'b' and level digits, is written
// on every CPU the process may use (up to a few); true then, with what it asks for. Any other mode (reading,
// zlib's strategy or transparent letters, '+') goes to gzopen as it is.
bool parallel_write_mode(const char* mode, bool* append, int* level) {
    bool write = false;
    *append = false;
    *level = kDefaultLevel;
    for (const char* c = mode; *c; ++c) {
        if (*c >= '0' && *c <= '9') *level = *c - '0';  // as in zlib, the last digit counts
        else if (*c == 'w') write = true;
        else if (*c == 'a') *append = true;
        else if (*c != 'b') return false;
    }
    return write != *append;
}

}  // namespace

pcapng_io_stream* pcapng_io_zlib_open(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
    bool append = false;
    int level = kDefaultLevel;
    if (parallel_write_mode(mode, &append, &level)) {
        FILE* out = std::fopen(path, append ? "ab" : "wb");
        if (!out) return nullptr;
        pcapng_io_stream* stream = pcapng_gzip_writer_create(out, level);
        if (stream) return stream;
        // No memory or no threads for it: zlib writes the file on this thread.
        std::fclose(out);
    }
    // Reading stays on zlib's streaming gzread, which reads every member of
    // a file that has several.
    gzFile file = gzopen(path, mode);
    if (!file) return nullptr;
    gzbuffer(file, kGzipBufferSize);
    pcapng_io_stream* stream = pcapng_io_new_stream(file, pcapng_zlib_close);
    if (!stream) {
        gzclose(file);
        return nullptr;
    }
    stream->read = pcapng_zlib_read;
    stream->write = pcapng_zlib_write;
    stream->seek = pcapng_zlib_seek;
    stream->flush = pcapng_zlib_flush;
    stream->error = pcapng_zlib_error;
    return stream;
}

int64_t pcapng_zlib_read(void* context, void* buffer, size_t length) {
    auto* out = static_cast<unsigned char*>(buffer);
    int64_t total = 0;
    while (length > 0) {
        unsigned piece = static_cast<unsigned>(length < kMaxChunk ? length : kMaxChunk);
        int got = gzread(gz_of(context), out + total, piece);
        if (got < 0) return total > 0 ? total : got;
        total += got;
        length -= static_cast<size_t>(got);
        if (static_cast<unsigned>(got) < piece) break;
    }
    return total;
}

int64_t pcapng_zlib_write(void* context, const void* buffer, size_t length) {
    const auto* in = static_cast<const unsigned char*>(buffer);
    int64_t total = 0;
    while (length > 0) {
        unsigned piece = static_cast<unsigned>(length < kMaxChunk ? length : kMaxChunk);
        int put = gzwrite(gz_of(context), in + total, piece);
        if (put <= 0) break;
        total += put;
        length -= static_cast<size_t>(put);
    }
    return total;
}

int64_t pcapng_zlib_seek(void* context, int64_t offset, int whence) {
    return gzseek(gz_of(context), static_cast<z_off_t>(offset), whence);
}

int pcapng_zlib_flush(void* context) { return gzflush(gz_of(context), Z_NO_FLUSH); }

int pcapng_zlib_error(void* context) {
    int code = Z_OK;
    gzerror(gz_of(context), &code);
    // Z_BUF_ERROR only says that a compressed file ended early: the reader
    // already treats that as the end of the data, like a short plain file.
    return code != Z_OK && code != Z_BUF_ERROR;
}

int pcapng_zlib_close(void* context) { return gzclose(gz_of(context)); }
