#pragma once

#include <ios>

namespace blf {

// The byte stream that every record reads itself from and writes itself to:
// the BLF file on disk (CompressedFile) or the in-memory object stream
// (UncompressedFile).
class AbstractFile {
public:
    virtual ~AbstractFile() = default;

    // Bytes delivered by the last read().
    virtual std::streamsize gcount() const = 0;
    // Reads up to n bytes; a short read sets eof and fail.
    virtual void read(char* s, std::streamsize n) = 0;
    virtual std::streampos tellg() = 0;
    virtual void seekg(std::streamoff off, std::ios_base::seekdir way = std::ios_base::cur) = 0;
    virtual void write(const char* s, std::streamsize n) = 0;
    virtual std::streampos tellp() = 0;
    // True while no eof, fail or bad state is set.
    virtual bool good() const = 0;
    virtual bool eof() const = 0;
    // Writes n zero bytes (the padding behind some objects).
    virtual void skipp(std::streamsize n);
    // read() followed by gcount(), in one call where the stream can do it so.
    virtual std::streamsize readCounted(char* s, std::streamsize n);
};

}  // namespace blf
