// Byte-level helpers for the BLF tests: serialising objects, reading objects
// from bytes, and building whole BLF files byte by byte.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "blf/ObjectHeaderBase.h"

namespace blf_test {

using Bytes = std::vector<uint8_t>;

// What write() emits for the object.
Bytes bytesOf(blf::ObjectHeaderBase& object);

// The object that the factory makes for the type in `bytes` (offset 12),
// read from those bytes; nullptr when the type has no class. `streamGood`
// tells whether the stream was still good after the read.
std::unique_ptr<blf::ObjectHeaderBase> readObject(const Bytes& bytes, bool* streamGood = nullptr);

// n bytes counting up from `start` (modulo 256).
Bytes counting(size_t n, uint8_t start = 1);

void putU16(Bytes& b, size_t at, uint16_t v);
void putU32(Bytes& b, size_t at, uint32_t v);
uint32_t getU32(const Bytes& b, size_t at);

// A bare object: a 32-byte header of the given type and objectSize, then
// `body` bytes (objectSize is not derived from the body, so it can lie).
Bytes rawObject(uint32_t type, uint32_t objectSize, const Bytes& body);

// The 144-byte file header with "LOGG" and the start date 2024-06-12 08:30:15.250.
Bytes fileHeader();
// A log container holding `payload`: stored (method 0) or zlib (method 2),
// with its padding; `uncompressedSize` overrides the stated size when not -1.
Bytes container(const Bytes& payload, uint16_t method = 0, int64_t uncompressedSize = -1);

// A whole file: the header, then the object stream cut into stored
// containers of at most `containerSize` bytes.
Bytes blfFile(const Bytes& objectStream, size_t containerSize = 0x20000);

// Reads every object of a file through blf::File (types without a class
// are skipped by the file itself).
std::vector<std::unique_ptr<blf::ObjectHeaderBase>> readAll(const std::string& path);

// Reads every object of an object stream, put into a file of stored
// containers of `containerSize` bytes (small, so that objects straddle them).
std::vector<std::unique_ptr<blf::ObjectHeaderBase>> readStream(const Bytes& stream, size_t containerSize = 64);

// A CAN message with identifier `id` and eight data bytes, the last one the
// identifier's low byte: a marker object to show what follows another.
Bytes canMessage(uint32_t id);

}  // namespace blf_test
