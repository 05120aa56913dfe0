// gzip stream: reading over zlib's gz file functions, writing on all cores
// (pcapng_io_gzip_writer).
#pragma once

#include "pcapng_io.h"

// A mode of 'w' or 'a' with only 'b' and a level digit beside it: the
// parallel gzip writer at that level (zlib's default, 6, when none is given)
// over fopen(path, "wb") or fopen(path, "ab"). Any other mode, or when that
// writer cannot start: gzopen(path, mode) with the mode passed on unchanged.
// Null when the file does not open.
pcapng_io_stream* pcapng_io_zlib_open(const char* path, const char* mode);

int64_t pcapng_zlib_read(void* context, void* buffer, size_t length);
int64_t pcapng_zlib_write(void* context, const void* buffer, size_t length);
int64_t pcapng_zlib_seek(void* context, int64_t offset, int whence);
int pcapng_zlib_flush(void* context);
int pcapng_zlib_close(void* context);
int pcapng_zlib_error(void* context);
