#include "pcapng_io_file.h"

#include <cstdlib>

namespace {

// Few large write() calls matter more than anything else for plain output.
constexpr size_t kFileBufferSize = 256 * 1024;

struct file_context {
    FILE* file;
    char* buffer;  // our own stdio buffer, or null when the caller's file keeps its own
};

pcapng_io_stream* make_stream(FILE* file, char* buffer) {
    auto* context = static_cast<file_context*>(std::malloc(sizeof(file_context)));
    pcapng_io_stream* stream = context ? pcapng_io_new_stream(context, pcapng_file_close) : nullptr;
    if (!stream) {
        std::free(context);
        return nullptr;
    }
    context->file = file;
    context->buffer = buffer;
    stream->read = pcapng_file_read;
    stream->write = pcapng_file_write;
    stream->flush = pcapng_file_flush;
    stream->error = pcapng_file_error;
    return stream;
}

FILE* file_of(void* context) { return static_cast<file_context*>(context)->file; }

}  // namespace

pcapng_io_stream* pcapng_io_file_open(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
    FILE* file = std::fopen(path, mode);
    if (!file) return nullptr;
    char* buffer = static_cast<char*>(std::malloc(kFileBufferSize));
    if (buffer && std::setvbuf(file, buffer, _IOFBF, kFileBufferSize) != 0) {
        std::free(buffer);
        buffer = nullptr;
    }
    pcapng_io_stream* stream = make_stream(file, buffer);
    if (!stream) {
        std::fclose(file);
        std::free(buffer);
    }
    return stream;
}

pcapng_io_stream* pcapng_io_file_create(FILE* file) {
    if (!file) return nullptr;
    return make_stream(file, nullptr);
}

int64_t pcapng_file_read(void* context, void* buffer, size_t length) {
    return static_cast<int64_t>(std::fread(buffer, 1, length, file_of(context)));
}

int64_t pcapng_file_write(void* context, const void* buffer, size_t length) {
    // A stream belongs to one thread: the file's lock would only cost time
    // on every packet.
    return static_cast<int64_t>(fwrite_unlocked(buffer, 1, length, file_of(context)));
}

int64_t pcapng_file_seek(void* context, int64_t offset, int whence) {
    return std::fseek(file_of(context), static_cast<long>(offset), whence);
}

int pcapng_file_flush(void* context) { return std::fflush(file_of(context)); }

int pcapng_file_error(void* context) { return std::ferror(file_of(context)); }

int pcapng_file_close(void* context) {
    auto* ctx = static_cast<file_context*>(context);
    int result = std::fclose(ctx->file);
    std::free(ctx->buffer);  // only after fclose has flushed out of it
    std::free(ctx);
    return result;
}
