// Plain-file stream over the runtime's buffered files.
#pragma once

#include <cstdio>

#include "pcapng_io.h"

// fopen(path, mode) with a large output buffer; null when fopen fails.
pcapng_io_stream* pcapng_io_file_open(const char* path, const char* mode);
// A stream over a file the caller opened (its buffering is left alone); the
// stream closes it. Null for null.
pcapng_io_stream* pcapng_io_file_create(FILE* file);

int64_t pcapng_file_read(void* context, void* buffer, size_t length);
int64_t pcapng_file_write(void* context, const void* buffer, size_t length);
// Exists for completeness; not installed in the stream, so plain files do not seek.
int64_t pcapng_file_seek(void* context, int64_t offset, int whence);
int pcapng_file_flush(void* context);
int pcapng_file_close(void* context);
int pcapng_file_error(void* context);
