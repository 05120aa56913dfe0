/*
 * Wraps a POSIX file descriptor, which is -1 whenever no file is open. read and write retry
 * interrupted calls, and identity() takes the device and inode number from fstat. The caller can
 * compare the input and output identities before truncate() drops any bytes, and later remove_file
 * deletes only a regular file with that same identity.
 */
#include "files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace scrivel::lib {

File::~File() { close(); }

// The moved-from object is left at -1, so its destructor closes nothing.
File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool File::close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    // Reset even when close fails, so a later call or the destructor never closes the same number
    // again.
    fd_ = -1;
    return result == 0;
}

namespace {

FileIdentity identity_of(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), S_ISREG(st.st_mode)};
}

}  // namespace

File File::open_for_reading(const std::string& utf8_path) {
    File file;
    file.fd_ = ::open(utf8_path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (file.fd_ >= 0 && (::fstat(file.fd_, &st) != 0 || S_ISDIR(st.st_mode))) file.close();
    return file;
}

File File::open_for_writing(const std::string& utf8_path) {
    File file;
    // Without O_TRUNC an existing file keeps its contents, so an output path that names the input
    // changes nothing until truncate().
    file.fd_ = ::open(utf8_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    return file;
}

bool File::is_open() const { return fd_ >= 0; }

std::optional<FileIdentity> File::identity() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return std::nullopt;
    return identity_of(st);
}

bool File::truncate() {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return false;
    return !S_ISREG(st.st_mode) || ::ftruncate(fd_, 0) == 0;
}

std::ptrdiff_t File::read(void* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) return static_cast<std::ptrdiff_t>(n);
        if (errno != EINTR) return -1;
    }
}

bool File::write(const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns zero bytes counts as failure, so the loop cannot spin without
        // progress.
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void remove_file(const std::string& utf8_path, const FileIdentity& identity) {
    if (!identity.regular) return;
    char resolved[PATH_MAX];
    // realpath follows every symbolic link, so lstat and unlink act on the target itself and the
    // link stays.
    if (::realpath(utf8_path.c_str(), resolved) == nullptr) return;
    struct stat st;
    if (::lstat(resolved, &st) != 0) return;
    const FileIdentity found = identity_of(st);
    if (found.regular && found.volume == identity.volume && found.index == identity.index) ::unlink(resolved);
}

}  // namespace scrivel::lib
