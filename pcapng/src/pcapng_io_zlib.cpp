#include "pcapng_io_zlib.h"

#include <zlib.h>

namespace {

// gzread and gzwrite count in int; larger requests go in pieces of this size.
constexpr size_t kMaxChunk = 1u << 30;
// A larger buffer than zlib's default means fewer, larger deflate calls.
constexpr unsigned kGzipBufferSize = 128 * 1024;

gzFile gz_of(void* context) { return static_cast<gzFile>(context); }

}  // namespace

pcapng_io_stream* pcapng_io_zlib_open(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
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
