#include "files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace scrivel::lib {

File::~File() { close(); }

File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void File::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

File File::open_for_reading(const std::string& utf8_path) {
    File file;
    file.fd_ = ::open(utf8_path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (file.fd_ >= 0 && (::fstat(file.fd_, &st) != 0 || S_ISDIR(st.st_mode))) file.close();
    return file;
}

File File::open_for_writing(const std::string& utf8_path) {
    File file;
    file.fd_ = ::open(utf8_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    return file;
}

bool File::is_open() const { return fd_ >= 0; }

bool File::is_same_file(const File& other) const {
    struct stat a, b;
    if (::fstat(fd_, &a) != 0 || ::fstat(other.fd_, &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace scrivel::lib
