#include "pcapng_io_gzip_writer.h"

#include <libdeflate.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

// Large enough that the member headers and the restart of the dictionary at
// each member cost next to nothing, small enough that a few per thread in
// flight keep the memory small.
constexpr size_t kChunkSize = size_t{1} << 20;

// One chunk on its way to the file: filled by the writing thread, compressed
// by a worker, then written to the file by the writing thread.
struct Member {
    std::unique_ptr<unsigned char[]> input;
    size_t input_size = 0;
    std::unique_ptr<unsigned char[]> output;
    size_t output_size = 0;
    bool done = false;  // guarded by the context's mutex
};

}  // namespace

struct pcapng_gzip_write_context {
    FILE* file = nullptr;
    size_t output_capacity = 0;
    std::vector<Member> members;  // a ring: member n lives at n % size
    std::vector<libdeflate_compressor*> compressors;  // one per worker
    std::vector<std::thread> workers;

    // The writing thread's own state.
    bool failed = false;
    size_t staged = 0;     // bytes in the member being filled
    uint64_t written = 0;  // members on file

    std::mutex mutex;
    std::condition_variable work_ready;   // a member was submitted, or stop
    std::condition_variable member_done;  // a worker finished a member
    uint64_t submitted = 0;  // members handed to the workers; changed by the writing thread only
    uint64_t started = 0;    // of which a worker has taken
    bool stopping = false;
};

namespace {

using Context = pcapng_gzip_write_context;

Member& member(Context* ctx, uint64_t n) { return ctx->members[n % ctx->members.size()]; }

void run_worker(Context* ctx, libdeflate_compressor* compressor) {
    std::unique_lock<std::mutex> lock(ctx->mutex);
    for (;;) {
        ctx->work_ready.wait(lock, [ctx] { return ctx->stopping || ctx->started < ctx->submitted; });
        if (ctx->started == ctx->submitted) return;
        Member& m = member(ctx, ctx->started++);
        lock.unlock();
        // Cannot fall short: the output buffer has the compressor's bound.
        m.output_size = libdeflate_gzip_compress(compressor, m.input.get(), m.input_size, m.output.get(),
                                                 ctx->output_capacity);
        lock.lock();
        m.done = true;
        ctx->member_done.notify_one();
    }
}

// Stops and joins the workers and frees everything but the file.
void destroy(Context* ctx) {
    {
        std::lock_guard<std::mutex> lock(ctx->mutex);
        ctx->stopping = true;
    }
    ctx->work_ready.notify_all();
    for (std::thread& worker : ctx->workers) worker.join();
    for (libdeflate_compressor* compressor : ctx->compressors) libdeflate_free_compressor(compressor);
    delete ctx;
}

// Writes the finished members to the file in order, up to the first that is
// not finished yet; with wait, waits for the oldest one first. After a
// failure the members are only taken off, so nothing lands after a hole.
void write_finished(Context* ctx, bool wait) {
    while (ctx->written < ctx->submitted) {
        Member& m = member(ctx, ctx->written);
        {
            std::unique_lock<std::mutex> lock(ctx->mutex);
            if (!m.done) {
                if (!wait) return;
                ctx->member_done.wait(lock, [&m] { return m.done; });
            }
            m.done = false;
        }
        wait = false;
        if (!ctx->failed &&
            (m.output_size == 0 || std::fwrite(m.output.get(), 1, m.output_size, ctx->file) != m.output_size)) {
            ctx->failed = true;
        }
        ++ctx->written;
    }
}

// Hands the member being filled to the workers and makes sure the next one
// is free: when every member is in flight, the oldest goes to the file first.
void submit(Context* ctx) {
    {
        std::lock_guard<std::mutex> lock(ctx->mutex);
        member(ctx, ctx->submitted).input_size = ctx->staged;
        ++ctx->submitted;
    }
    ctx->work_ready.notify_one();
    ctx->staged = 0;
    write_finished(ctx, ctx->submitted - ctx->written == ctx->members.size());
}

}  // namespace

pcapng_io_stream* pcapng_gzip_writer_create(FILE* file, int level) {
    auto* ctx = new (std::nothrow) Context;
    if (!ctx) return nullptr;
    ctx->file = file;
    const unsigned threads = pcapng_io_compression_threads();
    try {
        ctx->compressors.reserve(threads);
        for (unsigned i = 0; i < threads; ++i) {
            libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
            if (!compressor) throw std::bad_alloc();
            ctx->compressors.push_back(compressor);
        }
        ctx->output_capacity = libdeflate_gzip_compress_bound(ctx->compressors[0], kChunkSize);
        // Twice as many members as workers: each worker has its next chunk
        // waiting while the finished ones wait for their turn to be written.
        ctx->members.resize(2 * size_t{threads});
        for (Member& m : ctx->members) {
            m.input.reset(new unsigned char[kChunkSize]);
            m.output.reset(new unsigned char[ctx->output_capacity]);
        }
        ctx->workers.reserve(threads);
        for (libdeflate_compressor* compressor : ctx->compressors) ctx->workers.emplace_back(run_worker, ctx, compressor);
    } catch (const std::exception&) {
        // Out of memory, or a thread that did not start.
        destroy(ctx);
        return nullptr;
    }
    pcapng_io_stream* stream = pcapng_io_new_stream(ctx, pcapng_gzip_close_w);
    if (!stream) {
        destroy(ctx);
        return nullptr;
    }
    stream->write = pcapng_gzip_write;
    stream->flush = pcapng_gzip_flush;
    stream->error = pcapng_gzip_error_w;
    return stream;
}

int64_t pcapng_gzip_write(void* context, const void* buffer, size_t length) {
    auto* ctx = static_cast<Context*>(context);
    const auto* in = static_cast<const unsigned char*>(buffer);
    size_t taken = 0;
    while (taken < length && !ctx->failed) {
        const size_t piece = std::min(length - taken, kChunkSize - ctx->staged);
        std::memcpy(member(ctx, ctx->submitted).input.get() + ctx->staged, in + taken, piece);
        ctx->staged += piece;
        taken += piece;
        if (ctx->staged == kChunkSize) submit(ctx);
    }
    return ctx->failed ? 0 : static_cast<int64_t>(length);
}

int pcapng_gzip_flush(void* context) {
    auto* ctx = static_cast<Context*>(context);
    write_finished(ctx, false);
    if (!ctx->failed && std::fflush(ctx->file) != 0) ctx->failed = true;
    return ctx->failed ? -1 : 0;
}

int pcapng_gzip_close_w(void* context) {
    auto* ctx = static_cast<Context*>(context);
    // Even an empty stream ends as a gzip file: one member of no data.
    if (!ctx->failed && (ctx->staged > 0 || ctx->submitted == 0)) submit(ctx);
    while (ctx->written < ctx->submitted) write_finished(ctx, true);
    const bool failed = ctx->failed;
    const int result = std::fclose(ctx->file);
    destroy(ctx);
    if (result != 0) return result;
    return failed ? -1 : 0;
}

int pcapng_gzip_error_w(void* context) { return static_cast<const Context*>(context)->failed ? 1 : 0; }
