// Streams: every byte the library reads or writes goes through one of these
// records, so block and handle code is the same for plain, gzip and zstd files.
#pragma once

#include <cstddef>
#include <cstdint>

// Operations of a backend; each takes the backend's own context.
// read and write return the number of bytes moved, or a negative value on failure.
typedef int64_t (*pcapng_io_read_op)(void* context, void* buffer, size_t length);
typedef int64_t (*pcapng_io_write_op)(void* context, const void* buffer, size_t length);
typedef int64_t (*pcapng_io_seek_op)(void* context, int64_t offset, int whence);
typedef int (*pcapng_io_flush_op)(void* context);
typedef int (*pcapng_io_close_op)(void* context);
// Non-zero once the backend itself has met an error (its own sticky state).
typedef int (*pcapng_io_error_op)(void* context);

struct pcapng_io_stream {
    void* context;
    pcapng_io_read_op read;    // or empty
    pcapng_io_write_op write;  // or empty
    pcapng_io_seek_op seek;    // or empty
    pcapng_io_flush_op flush;  // or empty
    pcapng_io_close_op close;  // always present
    pcapng_io_error_op error;  // or empty
    // Sticky: set by the first write that fell short or flush that failed.
    // Once set, further writes are refused so that nothing lands after a hole.
    bool failed;
};

// A zero-filled stream record over a backend context; null when out of memory.
pcapng_io_stream* pcapng_io_new_stream(void* context, pcapng_io_close_op close);

// How many threads a compressing stream keeps busy: one per CPU that the
// process may use, at least one, and no more than a few so that the memory
// of its work stays small.
unsigned pcapng_io_compression_threads();

// Opens path with the backend its extension names: ".zst" zstd, ".gz" gzip
// (both without regard to case), anything else a plain file. Null on failure.
pcapng_io_stream* pcapng_io_open(const char* path, const char* mode);

// The text from the last '.' of path to its end; the empty text (the end of
// path) when path has no '.' or its only candidate is its first character.
const char* get_filename_ext(const char* path);

int64_t pcapng_io_read(pcapng_io_stream* stream, void* buffer, size_t length);
int64_t pcapng_io_write(pcapng_io_stream* stream, const void* buffer, size_t length);
int64_t pcapng_io_seek(pcapng_io_stream* stream, int64_t offset, int whence);
int pcapng_io_flush(pcapng_io_stream* stream);

// Whether anything went wrong on this stream so far (a short write, a failed
// flush, or an error the backend keeps).
bool pcapng_io_failed(const pcapng_io_stream* stream);

// Closes the backend and frees the stream. 0 only when the close succeeded and
// nothing failed before it; otherwise the close result, or -1 when the close
// itself succeeded after an earlier failure. A null stream gives 0.
int pcapng_io_close(pcapng_io_stream* stream);
