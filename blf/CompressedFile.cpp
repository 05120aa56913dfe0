/*
 * Implements the BLF file shared between threads: every method takes the same mutex and forwards
 * to the file stream, so no two calls overlap. The lock covers one call only, so a caller needing
 * read then gcount, or seekg then read, as one step can see another thread's call land in between.
 */
#include "blf/CompressedFile.h"

namespace blf {

// Closes under the lock and only if the stream is still open.
CompressedFile::~CompressedFile() {
    std::lock_guard<std::mutex> lock(mutex);
    if (file.is_open()) file.close();
}

// Reports the last unformatted read on the stream, whichever thread made it.
std::streamsize CompressedFile::gcount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return file.gcount();
}

void CompressedFile::read(char* s, std::streamsize n) {
    std::lock_guard<std::mutex> lock(mutex);
    file.read(s, n);
}

std::streampos CompressedFile::tellg() {
    std::lock_guard<std::mutex> lock(mutex);
    return file.tellg();
}

void CompressedFile::seekg(std::streamoff off, std::ios_base::seekdir way) {
    std::lock_guard<std::mutex> lock(mutex);
    file.seekg(off, way);
}

void CompressedFile::write(const char* s, std::streamsize n) {
    std::lock_guard<std::mutex> lock(mutex);
    file.write(s, n);
}

std::streampos CompressedFile::tellp() {
    std::lock_guard<std::mutex> lock(mutex);
    return file.tellp();
}

// Like the other queries it locks too, so it never sees a stream state half changed by another
// call.
bool CompressedFile::good() const {
    std::lock_guard<std::mutex> lock(mutex);
    return file.good();
}

bool CompressedFile::eof() const {
    std::lock_guard<std::mutex> lock(mutex);
    return file.eof();
}

void CompressedFile::open(const char* filename, std::ios_base::openmode mode) {
    std::lock_guard<std::mutex> lock(mutex);
    file.open(filename, mode);
}

bool CompressedFile::is_open() const {
    std::lock_guard<std::mutex> lock(mutex);
    return file.is_open();
}

void CompressedFile::close() {
    std::lock_guard<std::mutex> lock(mutex);
    file.close();
}

void CompressedFile::seekp(std::streampos pos) {
    std::lock_guard<std::mutex> lock(mutex);
    file.seekp(pos);
}

}  // namespace blf
