#include "pcapng_io_zstd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <zstd.h>

struct pcapng_zstd_write_context {
    bool failed;
    FILE* file;
    ZSTD_CCtx* cctx;
    unsigned char* out;
    size_t out_capacity;
    // Small writes gather here: one compressor call per packet costs more
    // than the compression itself.
    unsigned char* staged;
    size_t staged_capacity;
    size_t staged_size;
};

struct pcapng_zstd_read_context {
    bool failed;
    FILE* file;
    ZSTD_DCtx* dctx;
    unsigned char* in_buffer;
    size_t in_capacity;
    ZSTD_inBuffer in;
    unsigned char* out;
    size_t out_capacity;
    size_t out_size;      // decoded bytes in out
    size_t out_position;  // of which already handed out
    bool pending;
};

namespace {

constexpr size_t kMinBuffer = 2048;
constexpr int kJobSize = 1 << 20;

void free_write_context(pcapng_zstd_write_context* ctx) {
    ZSTD_freeCCtx(ctx->cctx);
    std::free(ctx->out);
    std::free(ctx->staged);
    std::free(ctx);
}

void free_read_context(pcapng_zstd_read_context* ctx) {
    ZSTD_freeDCtx(ctx->dctx);
    std::free(ctx->in_buffer);
    std::free(ctx->out);
    std::free(ctx);
}

// Writes what the compressor produced; false (and the context failed) when short.
bool drain(pcapng_zstd_write_context* ctx, const ZSTD_outBuffer& out) {
    if (out.pos > 0 && std::fwrite(out.dst, 1, out.pos, ctx->file) != out.pos) {
        ctx->failed = true;
        return false;
    }
    return true;
}

// Feeds length bytes to the compressor and writes whatever it produces;
// returns how many of them it took (all, unless something failed).
size_t compress(pcapng_zstd_write_context* ctx, const void* buffer, size_t length) {
    ZSTD_inBuffer in{buffer, length, 0};
    while (in.pos < in.size && !ctx->failed) {
        ZSTD_outBuffer out{ctx->out, ctx->out_capacity, 0};
        size_t result = ZSTD_compressStream2(ctx->cctx, &out, &in, ZSTD_e_continue);
        if (ZSTD_isError(result)) {
            ctx->failed = true;
            break;
        }
        drain(ctx, out);
    }
    return in.pos;
}

bool compress_staged(pcapng_zstd_write_context* ctx) {
    size_t size = ctx->staged_size;
    ctx->staged_size = 0;
    return compress(ctx, ctx->staged, size) == size;
}

}  // namespace

pcapng_zstd_write_context* get_zstd_compression_context(FILE* file) {
    auto* ctx = static_cast<pcapng_zstd_write_context*>(std::calloc(1, sizeof(pcapng_zstd_write_context)));
    if (!ctx) return nullptr;
    ctx->file = file;
    ctx->cctx = ZSTD_createCCtx();
    // Compress beside the caller through zstd's own workers, at its default
    // level. pcapng_io_compression_threads() counts the CPUs the process may
    // use, up to eight; a single CPU gets no worker, more get one per four of
    // them and at least one: one on two to seven counted CPUs, two on eight.
    // That keeps up with any writer (a worker compresses several hundred
    // MB/s) and leaves the other CPUs to the writer itself: more workers only take
    // time slices from it. Jobs of 1 MiB rather than zstd's choice of
    // several MiB keep the memory of the workers at a few tens of MB. A
    // library built without threads refuses the workers and then compresses
    // on the calling thread.
    const unsigned cores = pcapng_io_compression_threads();
    const unsigned threads = std::max(1u, cores / 4);
    if (ctx->cctx && cores > 1 &&
        !ZSTD_isError(ZSTD_CCtx_setParameter(ctx->cctx, ZSTD_c_nbWorkers, static_cast<int>(threads)))) {
        ZSTD_CCtx_setParameter(ctx->cctx, ZSTD_c_jobSize, kJobSize);
    }
    ctx->out_capacity = std::max(ZSTD_CStreamOutSize(), kMinBuffer);
    ctx->out = static_cast<unsigned char*>(std::malloc(ctx->out_capacity));
    ctx->staged_capacity = ZSTD_CStreamInSize();
    ctx->staged = static_cast<unsigned char*>(std::malloc(ctx->staged_capacity));
    if (!ctx->cctx || !ctx->out || !ctx->staged) {
        free_write_context(ctx);
        return nullptr;
    }
    return ctx;
}

pcapng_zstd_read_context* get_zstd_decompression_context(FILE* file) {
    auto* ctx = static_cast<pcapng_zstd_read_context*>(std::calloc(1, sizeof(pcapng_zstd_read_context)));
    if (!ctx) return nullptr;
    ctx->file = file;
    ctx->dctx = ZSTD_createDCtx();
    ctx->in_capacity = ZSTD_DStreamInSize();
    ctx->in_buffer = static_cast<unsigned char*>(std::malloc(ctx->in_capacity));
    ctx->out_capacity = std::max(ZSTD_DStreamOutSize(), kMinBuffer);
    ctx->out = static_cast<unsigned char*>(std::malloc(ctx->out_capacity));
    if (!ctx->dctx || !ctx->in_buffer || !ctx->out) {
        free_read_context(ctx);
        return nullptr;
    }
    ctx->in = ZSTD_inBuffer{ctx->in_buffer, 0, 0};
    return ctx;
}

pcapng_io_stream* pcapng_io_zstd_open(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
    bool reading = false;
    bool writing = false;
    for (const char* c = mode; *c; ++c) {
        if ((*c >= '0' && *c <= '9') || *c == 'b') continue;
        if (*c == 'r') reading = true;
        else if (*c == 'w') writing = true;
        else return nullptr;
    }
    if (reading == writing) return nullptr;

    FILE* file = std::fopen(path, writing ? "wb" : "rb");
    if (!file) return nullptr;
    pcapng_io_stream* stream = nullptr;
    if (writing) {
        pcapng_zstd_write_context* ctx = get_zstd_compression_context(file);
        stream = ctx ? pcapng_io_new_stream(ctx, pcapng_zstd_close_w) : nullptr;
        if (stream) {
            stream->write = pcapng_zstd_write;
            stream->error = pcapng_zstd_error_w;
        }
        else if (ctx) free_write_context(ctx);
    } else {
        pcapng_zstd_read_context* ctx = get_zstd_decompression_context(file);
        stream = ctx ? pcapng_io_new_stream(ctx, pcapng_zstd_close_r) : nullptr;
        if (stream) {
            stream->read = pcapng_zstd_read;
            stream->error = pcapng_zstd_error_r;
        }
        else if (ctx) free_read_context(ctx);
    }
    if (!stream) {
        std::fclose(file);
        return nullptr;
    }
    return stream;
}

int64_t pcapng_zstd_write(void* context, const void* buffer, size_t length) {
    auto* ctx = static_cast<pcapng_zstd_write_context*>(context);
    if (ctx->failed) return 0;
    if (length <= ctx->staged_capacity - ctx->staged_size) {
        std::memcpy(ctx->staged + ctx->staged_size, buffer, length);
        ctx->staged_size += length;
        return static_cast<int64_t>(length);
    }
    if (!compress_staged(ctx)) return 0;
    if (length < ctx->staged_capacity) {
        std::memcpy(ctx->staged, buffer, length);
        ctx->staged_size = length;
        return static_cast<int64_t>(length);
    }
    // Large writes go to the compressor straight from the caller's buffer.
    return static_cast<int64_t>(compress(ctx, buffer, length));
}

int pcapng_zstd_close_w(void* context) {
    auto* ctx = static_cast<pcapng_zstd_write_context*>(context);
    compress_staged(ctx);
    // A frame whose data was lost midway is not worth ending.
    while (!ctx->failed) {
        ZSTD_inBuffer in{nullptr, 0, 0};
        ZSTD_outBuffer out{ctx->out, ctx->out_capacity, 0};
        size_t remaining = ZSTD_compressStream2(ctx->cctx, &out, &in, ZSTD_e_end);
        if (ZSTD_isError(remaining)) {
            ctx->failed = true;
            break;
        }
        if (!drain(ctx, out) || remaining == 0) break;
    }
    bool failed = ctx->failed;
    int result = std::fclose(ctx->file);
    free_write_context(ctx);
    if (result != 0) return result;
    return failed ? -1 : 0;
}

int64_t pcapng_zstd_read(void* context, void* buffer, size_t length) {
    auto* ctx = static_cast<pcapng_zstd_read_context*>(context);
    if (length == 0) return 0;
    auto* dst = static_cast<unsigned char*>(buffer);
    size_t copied = 0;
    while (copied < length) {
        if (!ctx->pending) {
            if (ctx->failed) return -1;
            if (ctx->in.pos == ctx->in.size) {
                size_t got = std::fread(ctx->in_buffer, 1, ctx->in_capacity, ctx->file);
                if (got == 0) {
                    // The end of the file, or a read error: either way nothing more comes.
                    if (std::ferror(ctx->file)) ctx->failed = true;
                    return -1;
                }
                ctx->in = ZSTD_inBuffer{ctx->in_buffer, got, 0};
            }
            size_t consumed_before = ctx->in.pos;
            ZSTD_outBuffer out{ctx->out, ctx->out_capacity, 0};
            size_t result = ZSTD_decompressStream(ctx->dctx, &out, &ctx->in);
            if (ZSTD_isError(result) || (out.pos == 0 && ctx->in.pos == consumed_before)) {
                ctx->failed = true;
                return -1;
            }
            ctx->out_size = out.pos;
            ctx->out_position = 0;
            ctx->pending = true;
        }
        size_t take = std::min(length - copied, ctx->out_size - ctx->out_position);
        std::memcpy(dst + copied, ctx->out + ctx->out_position, take);
        copied += take;
        ctx->out_position += take;
        if (ctx->out_position == ctx->out_size) ctx->pending = false;
    }
    return static_cast<int64_t>(length);
}

int pcapng_zstd_close_r(void* context) {
    auto* ctx = static_cast<pcapng_zstd_read_context*>(context);
    int result = std::fclose(ctx->file);
    free_read_context(ctx);
    return result;
}

int pcapng_zstd_error_w(void* context) {
    return static_cast<const pcapng_zstd_write_context*>(context)->failed ? 1 : 0;
}

int pcapng_zstd_error_r(void* context) {
    return static_cast<const pcapng_zstd_read_context*>(context)->failed ? 1 : 0;
}
