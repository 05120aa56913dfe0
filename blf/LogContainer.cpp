#include "blf/LogContainer.h"

#include <zlib.h>

#include "blf/Exception.h"

namespace blf {

namespace {

// Deflate expands at most about 1032:1, so a zlib container whose stated
// size exceeds that bound is damaged; it is refused before the output buffer
// is allocated.
uint64_t largestInflatedSize(uint64_t compressedBytes) { return compressedBytes * 1032 + 1024; }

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
    if (ar.reading() || ar.writing()) compressedSize = static_cast<uint32_t>(compressedData.size());
}

void LogContainer::compress(uint16_t method, int level) {
    compressionMethod = method;
    switch (method) {
    case CompressionStored:
        compressedData = uncompressedData;
        compressedSize = uncompressedSize;
        break;
    case CompressionZlib: {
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
        if (compressedData.size() < uncompressedSize)
            throw Exception("LogContainer::uncompress(): unexpected uncompressedSize");
        uncompressedData.assign(compressedData.begin(), compressedData.begin() + uncompressedSize);
        break;
    case CompressionZlib: {
        if (uncompressedSize > largestInflatedSize(compressedData.size()))
            throw Exception("LogContainer::uncompress(): unexpected uncompressedSize");
        uncompressedData.resize(uncompressedSize);
        uLongf length = uncompressedSize;
        const int result = ::uncompress(uncompressedData.data(), &length, compressedData.data(),
                                        static_cast<uLong>(compressedData.size()));
        if (length != uncompressedSize) throw Exception("LogContainer::uncompress(): unexpected uncompressedSize");
        if (result != Z_OK) throw Exception("LogContainer::uncompress(): uncompress error");
        break;
    }
    default:
        throw Exception("LogContainer::uncompress(): unknown compression method");
    }
}

}  // namespace blf
