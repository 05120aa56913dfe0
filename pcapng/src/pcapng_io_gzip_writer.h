// gzip output compressed on several cores. The data is cut into chunks of
// 1 MiB; each chunk becomes a gzip member of its own, compressed by a small
// pool of threads, and the members reach the file in the order of the data.
// A file of several members is one gzip stream to every gzip reader.
#pragma once

#include <cstdio>

#include "pcapng_io.h"

struct pcapng_gzip_write_context;

// A write stream over an already open file (which it then owns), compressing
// at level (0 to 9, as zlib counts). Null when out of memory or when the
// threads do not start; the file is then still the caller's.
pcapng_io_stream* pcapng_gzip_writer_create(FILE* file, int level);

int64_t pcapng_gzip_write(void* context, const void* buffer, size_t length);
// Writes the members that are ready; the sticky error state, 0 or -1.
int pcapng_gzip_flush(void* context);
int pcapng_gzip_close_w(void* context);
int pcapng_gzip_error_w(void* context);
