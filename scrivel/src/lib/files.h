// The two files of a conversion, opened through the operating system.
//
// Paths are UTF-8. On Windows they are converted to UTF-16 for the wide file
// API and opened with sharing for reading, writing and deletion, so that a
// trace still being written by another program can be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace scrivel::lib {

// What tells a file apart from every other (its volume and its number there),
// and whether it is a regular file on disk rather than a pipe or a device.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool regular = false;
};

class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // An existing file to read; not open when it is missing, unreadable or a directory.
    static File open_for_reading(const std::string& utf8_path);
    // A file to write, created when absent. Its contents stay until truncate().
    static File open_for_writing(const std::string& utf8_path);

    bool is_open() const;
    // None when the system cannot tell.
    std::optional<FileIdentity> identity() const;
    // Whether both name the same file: one path, hard links or symbolic links alike.
    bool is_same_file(const File& other) const {
        const auto a = identity();
        const auto b = other.identity();
        return a && b && a->volume == b->volume && a->index == b->index;
    }
    // Drops the contents of a regular file; a pipe or device has none to drop.
    bool truncate();
    // Bytes read into buffer: 0 at the end of the file, -1 on an error.
    std::ptrdiff_t read(void* buffer, std::size_t size);
    // Writes all of the bytes or reports failure.
    bool write(const void* data, std::size_t size);
    // False when the system reports a failure, which for a file written to
    // means that data may not have reached it.
    bool close();

private:

#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// Deletes the file at utf8_path (the file itself, when the path is a symbolic
// link) if it is a regular file and still the one of that identity; anything
// else, such as a device the output went to, stays.
void remove_file(const std::string& utf8_path, const FileIdentity& identity);

}  // namespace scrivel::lib
