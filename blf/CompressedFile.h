#pragma once

#include <fstream>
#include <mutex>

#include "blf/AbstractFile.h"

namespace blf {

// The BLF file on disk: a standard file stream whose every call is
// serialised by one mutex, so that the caller's thread may close it while
// the compressed-file thread uses it.
class CompressedFile : public AbstractFile {
public:
    ~CompressedFile() override;

    std::streamsize gcount() const override;
    void read(char* s, std::streamsize n) override;
    std::streampos tellg() override;
    void seekg(std::streamoff off, std::ios_base::seekdir way = std::ios_base::cur) override;
    void write(const char* s, std::streamsize n) override;
    std::streampos tellp() override;
    bool good() const override;
    bool eof() const override;

    virtual void open(const char* filename, std::ios_base::openmode mode);
    virtual bool is_open() const;
    virtual void close();
    virtual void seekp(std::streampos pos);

private:
    std::fstream file;
    mutable std::mutex mutex;
};

}  // namespace blf
