/*
 * Builds and parses raw BLF bytes for tests. Objects are written and read through an in-memory
 * blf::UncompressedFile, while headers, log containers and whole files are laid out by hand with
 * putU16/putU32 at fixed offsets. blfFile joins fileHeader and container output, and readStream
 * writes that result to a temporary file so readAll can parse it through blf::File. canMessage
 * supplies marker objects for such streams, serialised via bytesOf.
 */
#include "blf_bytes.h"

#include <cstring>
#include <zlib.h>

#include "blf/CanMessage.h"
#include "blf/File.h"
#include "blf/UncompressedFile.h"
#include "test_support.h"

namespace blf_test {

Bytes bytesOf(blf::ObjectHeaderBase& object) {
    blf::UncompressedFile stream;
    // A container just large enough for the object and its padding: the
    // stream's default of 128 KiB would have every call allocate and clear
    // far more than it writes, which tests that compare thousands of objects
    // pay for dearly under the sanitizers.
    stream.setDefaultLogContainerSize(object.calculateObjectSize() + 3);
    object.write(stream);
    // tellp is the number of bytes write() emitted, padding included; setting it as the file size
    // bounds the read that follows.
    const auto size = static_cast<std::streamsize>(stream.tellp());
    stream.setFileSize(size);
    Bytes bytes(static_cast<size_t>(size));
    stream.read(reinterpret_cast<char*>(bytes.data()), size);
    return bytes;
}

std::unique_ptr<blf::ObjectHeaderBase> readObject(const Bytes& bytes, bool* streamGood) {
    // Fewer than 16 bytes cannot hold the type at offset 12, so type 0 goes to the factory
    // instead; if the factory returns nullptr, so does this function.
    uint32_t type = bytes.size() >= 16 ? getU32(bytes, 12) : 0;
    std::unique_ptr<blf::ObjectHeaderBase> object(blf::File::createObject(static_cast<blf::ObjectType>(type)));
    if (!object) return nullptr;
    blf::UncompressedFile stream;
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    stream.setFileSize(static_cast<std::streamsize>(bytes.size()));
    object->read(stream);
    // Lets a test see whether the object's read from exactly these bytes left the stream in a
    // failed state.
    if (streamGood) *streamGood = stream.good();
    return object;
}

Bytes counting(size_t n, uint8_t start) {
    Bytes b(n);
    // The cast wraps modulo 256: counting(4, 254) gives 254, 255, 0, 1.
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(start + i);
    return b;
}

void putU16(Bytes& b, size_t at, uint16_t v) { std::memcpy(&b.at(at), &v, 2); }
void putU32(Bytes& b, size_t at, uint32_t v) { std::memcpy(&b.at(at), &v, 4); }
uint32_t getU32(const Bytes& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, &b.at(at), 4);
    return v;
}

Bytes rawObject(uint32_t type, uint32_t objectSize, const Bytes& body) {
    Bytes b(32, 0);
    std::memcpy(b.data(), "LOBJ", 4);
    // Header size 32 and version 1; the 2 at offset 16 is also what a fresh ObjectHeader writes
    // there, as FreshHeadersWriteTheirDefaults expects.
    putU16(b, 4, 32);
    putU16(b, 6, 1);
    putU32(b, 8, objectSize);
    putU32(b, 12, type);
    putU32(b, 16, 2);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes fileHeader() {
    Bytes b(144, 0);
    std::memcpy(b.data(), "LOGG", 4);
    putU32(b, 4, 144);
    const uint16_t date[8] = {2024, 6, 3, 12, 8, 30, 15, 250};
    std::memcpy(&b[40], date, sizeof date);
    return b;
}

Bytes container(const Bytes& payload, uint16_t method, int64_t uncompressedSize) {
    Bytes data = payload;
    if (method == 2) {
        uLongf length = compressBound(static_cast<uLong>(payload.size()));
        data.resize(length);
        compress2(data.data(), &length, payload.data(), static_cast<uLong>(payload.size()), 6);
        data.resize(length);
    }
    const size_t objectSize = 32 + data.size();
    // The padding is objectSize % 4 zero bytes: seven stored bytes give objectSize 39 and a
    // 42-byte buffer.
    Bytes b(objectSize + objectSize % 4, 0);
    std::memcpy(b.data(), "LOBJ", 4);
    // The header is 16 bytes, but the container's fixed part runs to 32: method at 16,
    // uncompressed size at 24, data from 32.
    putU16(b, 4, 16);
    putU16(b, 6, 1);
    putU32(b, 8, static_cast<uint32_t>(objectSize));
    putU32(b, 12, 10);
    putU16(b, 16, method);
    // With -1 the payload's own length is stated, before any compression; other values let a test
    // state a wrong size.
    putU32(b, 24, static_cast<uint32_t>(uncompressedSize < 0 ? payload.size() : uncompressedSize));
    if (!data.empty()) std::memcpy(b.data() + 32, data.data(), data.size());
    return b;
}

Bytes blfFile(const Bytes& objectStream, size_t containerSize) {
    Bytes file = fileHeader();
    // Each slice becomes its own stored container: a 100-byte stream with containerSize 64 gives
    // containers of 64 and 36 bytes, and an empty stream gives the header alone.
    for (size_t at = 0; at < objectStream.size(); at += containerSize) {
        const size_t n = std::min(containerSize, objectStream.size() - at);
        const Bytes c = container(Bytes(objectStream.begin() + at, objectStream.begin() + at + n));
        file.insert(file.end(), c.begin(), c.end());
    }
    return file;
}

std::vector<std::unique_ptr<blf::ObjectHeaderBase>> readAll(const std::string& path) {
    std::vector<std::unique_ptr<blf::ObjectHeaderBase>> objects;
    blf::File file;
    file.open(path, std::ios_base::in);
    if (!file.is_open()) return objects;
    while (blf::ObjectHeaderBase* object = file.read()) objects.emplace_back(object);
    return objects;
}

std::vector<std::unique_ptr<blf::ObjectHeaderBase>> readStream(const Bytes& stream, size_t containerSize) {
    test_support::TempDir dir;
    const std::string path = dir.file("stream.blf");
    test_support::writeFile(path, blfFile(stream, containerSize));
    return readAll(path);
}

Bytes canMessage(uint32_t id) {
    blf::CanMessage m;
    m.id = id;
    m.channel = 1;
    m.dlc = 8;
    // The last data byte is the identifier's low byte and the timestamp is id * 1000, so
    // neighbouring markers differ in both.
    m.data = {1, 2, 3, 4, 5, 6, 7, static_cast<uint8_t>(id)};
    m.timestamp = id * 1000;
    return bytesOf(m);
}

}  // namespace blf_test
