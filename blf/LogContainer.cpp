/*
 * Moves one container between its file form and its inflated bytes. serialize handles the fixed
 * fields and hands what follows to ar.rest as compressedData. uncompress fills uncompressedData
 * from those bytes, and compress fills compressedData, which serialize then writes. Inflation uses
 * libdeflate with one decompressor per thread; deflation uses zlib's compress2.
 */
#include "blf/LogContainer.h"

#include <libdeflate.h>
#include <new>
#include <zlib.h>

#include "blf/Exception.h"

namespace blf {

// Example: 10 compressed bytes allow at most 10*1032+1024 = 11344 inflated bytes.
uint64_t LogContainer::largestInflatedSize(uint64_t compressedBytes) { return compressedBytes * 1032 + 1024; }

namespace {

// A decompressor per thread: containers are inflated on several threads.
libdeflate_decompressor* decompressor() {
    // Owned frees the decompressor when its thread ends. If allocation fails, d stays null for
    // that thread, and every call made on it throws std::bad_alloc.
    struct Owned {
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        ~Owned() { libdeflate_free_decompressor(d); }
    };
    thread_local Owned owned;
    if (!owned.d) throw std::bad_alloc();
    return owned.d;
}

}  // namespace

LogContainer::LogContainer()
    : ObjectHeaderBase(1, ObjectType::LogContainer),
      compressionMethod(0),
      reserved1(0),
      reserved2(0),
      uncompressedSize(0),
      reserved3(0),
      compressedSize(0),
      filePosition(0) {}

void LogContainer::serialize(Archive& ar) {
    ObjectHeaderBase::serialize(ar);
    ar(compressionMethod, reserved1, reserved2, uncompressedSize, reserved3);
    ar.rest(compressedData);
    // Other archive modes leave compressedSize as it was.
    if (ar.reading() || ar.writing()) compressedSize = static_cast<uint32_t>(compressedData.size());
}

void LogContainer::compress(uint16_t method, int level) {
    compressionMethod = method;
    switch (method) {
    case CompressionStored:
        // Stored data is copied unchanged, so both sizes agree.
        compressedData = uncompressedData;
        compressedSize = uncompressedSize;
        break;
    case CompressionZlib: {
        // compressBound gives zlib's worst-case output size. The buffer is cut to the real length
        // once compress2 returns.
        uLongf length = compressBound(uncompressedSize);
        compressedData.resize(length);
        if (compress2(compressedData.data(), &length, uncompressedData.data(), uncompressedSize, level) != Z_OK)
            throw Exception("File::uncompressedFile2CompressedFile(): compress2 error");
        compressedData.resize(length);
        compressedSize = static_cast<uint32_t>(length);
        break;
    }
    default:
        throw Exception("LogContainer::compress(): unknown compression method");
    }
}

void LogContainer::uncompress() {
    switch (compressionMethod) {
    case CompressionStored:
        // Bytes beyond uncompressedSize are dropped; for example, 100 stored bytes with
        // uncompressedSize 96 keep the first 96.
        if (compressedData.size() < uncompressedSize)
            throw Exception("LogContainer::uncompress(): unexpected uncompressedSize");
        uncompressedData.assign(compressedData.begin(), compressedData.begin() + uncompressedSize);
        break;
    case CompressionZlib: {
        if (uncompressedSize > largestInflatedSize(compressedData.size()))
            throw Exception("LogContainer::uncompress(): unexpected uncompressedSize");
        uncompressedData.resize(uncompressedSize);
        // Each container is one whole zlib stream whose inflated size is
        // stored: it is inflated in one call, into exactly that size.
        size_t length = 0;
        const libdeflate_result result =
            libdeflate_zlib_decompress(decompressor(), compressedData.data(), compressedData.size(),
                                       uncompressedData.data(), uncompressedData.size(), &length);
        // Because libdeflate is given a length pointer, it reports success with a smaller length
        // when the stream ends early, so that case is caught here. A stream that needs more room
        // fails with a non-success result below.
        if (result == LIBDEFLATE_SUCCESS && length != uncompressedSize)
            throw Exception("LogContainer::uncompress(): unexpected uncompressedSize");
        if (result != LIBDEFLATE_SUCCESS) throw Exception("LogContainer::uncompress(): uncompress error");
        break;
    }
    default:
        throw Exception("LogContainer::uncompress(): unknown compression method");
    }
}

}  // namespace blf
