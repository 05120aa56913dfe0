#include "files.h"

#include <climits>
#include <utility>
#include <windows.h>

namespace scrivel::lib {

namespace {

constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The UTF-16 form of a UTF-8 path; empty when it does not convert.
std::wstring wide_path(const std::string& utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX) return {};
    const int size = static_cast<int>(utf8.size());
    const int wide_size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (wide_size <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), wide_size);
    return wide;
}

HANDLE open(const std::string& utf8_path, DWORD access, DWORD disposition) {
    const std::wstring path = wide_path(utf8_path);
    if (path.empty()) return INVALID_HANDLE_VALUE;
    return CreateFileW(path.c_str(), access, share_all, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// None for a handle whose file the system cannot tell, such as a pipe.
std::optional<FileIdentity> identity_of(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) return std::nullopt;
    FileIdentity identity;
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
    identity.regular = GetFileType(handle) == FILE_TYPE_DISK && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    return identity;
}

}  // namespace

File::~File() { close(); }

File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

bool File::close() {
    if (!handle_) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = nullptr;
    return closed;
}

File File::open_for_reading(const std::string& utf8_path) {
    File file;
    // Without backup semantics a directory does not open for reading.
    HANDLE h = open(utf8_path, GENERIC_READ, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) return file;
    file.handle_ = h;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) file.close();
    return file;
}

File File::open_for_writing(const std::string& utf8_path) {
    File file;
    HANDLE h = open(utf8_path, GENERIC_WRITE, OPEN_ALWAYS);
    if (h != INVALID_HANDLE_VALUE) file.handle_ = h;
    return file;
}

bool File::is_open() const { return handle_ != nullptr; }

std::optional<FileIdentity> File::identity() const {
    return identity_of(handle_);
}

bool File::truncate() {
    if (GetFileType(handle_) != FILE_TYPE_DISK) return true;
    return SetEndOfFile(handle_) != 0;  // the file pointer stands at the start
}

std::ptrdiff_t File::read(void* buffer, std::size_t size) {
    constexpr std::size_t largest_read = 1u << 30;
    DWORD n = 0;
    const auto request = static_cast<DWORD>(size > largest_read ? largest_read : size);
    if (!ReadFile(handle_, buffer, request, &n, nullptr)) {
        // The writing end of a pipe closed: that is the end of the input.
        return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    }
    return static_cast<std::ptrdiff_t>(n);
}

bool File::write(const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        DWORD n = 0;
        const DWORD request = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
        if (!WriteFile(handle_, p, request, &n, nullptr) || n == 0) return false;
        p += n;
        size -= n;
    }
    return true;
}

void remove_file(const std::string& utf8_path, const FileIdentity& identity) {
    if (!identity.regular) return;
    // Opened again for deletion (through any symbolic link, as when it was
    // written), and deleted once the last handle closes.
    HANDLE h = open(utf8_path, DELETE, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) return;
    const auto found = identity_of(h);
    if (found && found->regular && found->volume == identity.volume && found->index == identity.index) {
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition);
    }
    CloseHandle(h);
}

}  // namespace scrivel::lib
