/*
 * Dispatches every stream operation through the backend's function pointers, treating an absent
 * operation as a no-op where it can. Writes and flushes record the first failure in the stream's
 * sticky flag, which pcapng_io_failed and pcapng_io_close later combine with the backend's own
 * error state.
 */
#include "pcapng_io.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <algorithm>

#include "pcapng_io_file.h"
#include "pcapng_io_zlib.h"
#include "pcapng_io_zstd.h"
#include "usable_cpus.h"

pcapng_io_stream* pcapng_io_new_stream(void* context, pcapng_io_close_op close) {
    // calloc leaves every operation null and failed false; the backend's opener fills in what it
    // supports.
    auto* stream = static_cast<pcapng_io_stream*>(std::calloc(1, sizeof(pcapng_io_stream)));
    if (!stream) return nullptr;
    stream->context = context;
    stream->close = close;
    return stream;
}

unsigned pcapng_io_compression_threads() {
    constexpr unsigned kMaxThreads = 8;
    // Example: 0 usable CPUs gives 1 thread, 32 give 8.
    return std::clamp(strandel::usable_cpus(), 1u, kMaxThreads);
}

const char* get_filename_ext(const char* path) {
    const char* dot = std::strrchr(path, '.');
    // For "trace.pcapng.gz" the result is ".gz"; ".hidden" has its only dot first, so it yields
    // the empty tail.
    if (!dot || dot == path) return path + std::strlen(path);
    return dot;
}

pcapng_io_stream* pcapng_io_open(const char* path, const char* mode) {
    if (!path) return nullptr;
    const char* ext = get_filename_ext(path);
    if (strcasecmp(ext, ".zst") == 0) return pcapng_io_zstd_open(path, mode);
    if (strcasecmp(ext, ".gz") == 0) return pcapng_io_zlib_open(path, mode);
    return pcapng_io_file_open(path, mode);
}

int64_t pcapng_io_read(pcapng_io_stream* stream, void* buffer, size_t length) {
    if (!stream || !stream->read) return 0;
    return stream->read(stream->context, buffer, length);
}

int64_t pcapng_io_write(pcapng_io_stream* stream, const void* buffer, size_t length) {
    // Once failed, later writes report 0 bytes and are never passed on.
    if (!stream || stream->failed) return 0;
    if (!stream->write) {
        // Nothing to write with: not an error of the call, but the bytes are lost.
        if (length > 0) stream->failed = true;
        return 0;
    }
    int64_t written = stream->write(stream->context, buffer, length);
    // Any count other than length, short or negative, marks the stream failed.
    if (written < 0 || static_cast<uint64_t>(written) != length) stream->failed = true;
    return written;
}

int64_t pcapng_io_seek(pcapng_io_stream* stream, int64_t offset, int whence) {
    if (!stream || !stream->seek) return -1;
    return stream->seek(stream->context, offset, whence);
}

int pcapng_io_flush(pcapng_io_stream* stream) {
    // A stream without a flush operation counts as flushed.
    if (!stream || !stream->flush) return 0;
    int result = stream->flush(stream->context);
    if (result != 0) stream->failed = true;
    return result;
}

bool pcapng_io_failed(const pcapng_io_stream* stream) {
    if (!stream) return false;
    return stream->failed || (stream->error && stream->error(stream->context) != 0);
}

int pcapng_io_close(pcapng_io_stream* stream) {
    if (!stream) return 0;
    // Read before close, since close frees the context that the backend's error check needs.
    bool failed = pcapng_io_failed(stream);
    int result = stream->close(stream->context);
    std::free(stream);
    // A failing close takes precedence; -1 reports an earlier failure behind a successful close.
    if (result != 0) return result;
    return failed ? -1 : 0;
}
