// zstd stream over zstd's streaming interface, one frame per file written.
#pragma once

#include <cstdio>

#include "pcapng_io.h"

// mode: 'r' or 'w' (exactly one), with any digits and 'b'; anything else gives
// null. Writing always opens the file "wb", reading "rb". Null when the file
// does not open.
pcapng_io_stream* pcapng_io_zstd_open(const char* path, const char* mode);

struct pcapng_zstd_write_context;
struct pcapng_zstd_read_context;

// Contexts over an already open file (which they then own); null when out of memory.
pcapng_zstd_write_context* get_zstd_compression_context(FILE* file);
pcapng_zstd_read_context* get_zstd_decompression_context(FILE* file);

int64_t pcapng_zstd_write(void* context, const void* buffer, size_t length);
int pcapng_zstd_close_w(void* context);
int64_t pcapng_zstd_read(void* context, void* buffer, size_t length);
int pcapng_zstd_close_r(void* context);
int pcapng_zstd_error_w(void* context);
int pcapng_zstd_error_r(void* context);
