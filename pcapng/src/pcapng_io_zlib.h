// gzip stream over zlib's gz file functions.
#pragma once

#include "pcapng_io.h"

// gzopen(path, mode) with the mode passed on unchanged; null when it fails.
pcapng_io_stream* pcapng_io_zlib_open(const char* path, const char* mode);

int64_t pcapng_zlib_read(void* context, void* buffer, size_t length);
int64_t pcapng_zlib_write(void* context, const void* buffer, size_t length);
int64_t pcapng_zlib_seek(void* context, int64_t offset, int whence);
int pcapng_zlib_flush(void* context);
int pcapng_zlib_close(void* context);
int pcapng_zlib_error(void* context);
