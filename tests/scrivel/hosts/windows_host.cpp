// Loads scrivel.dll at run time, as an outside Windows host does, and
// converts one file: windows_host.exe <dll> <input> <output>. The arguments
// arrive as UTF-16 and go to from_asc as UTF-8; "--null" in place of a path
// passes a null pointer.
#include "scrivel.h"

#include <cstdio>
#include <string>
#include <windows.h>

namespace {

std::string utf8(const wchar_t* wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(size) - 1);  // the terminating NUL
    return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: windows_host.exe <dll> <input> <output>\n");
        return 2;
    }
    HMODULE library = LoadLibraryW(argv[1]);
    if (!library) {
        std::fprintf(stderr, "cannot load the library (error %lu)\n", GetLastError());
        return 3;
    }
    auto convert = reinterpret_cast<scrivel_from_asc_fn>(reinterpret_cast<void*>(GetProcAddress(library, "from_asc")));
    if (!convert) {
        std::fprintf(stderr, "the library has no from_asc\n");
        return 4;
    }
    const std::string input = utf8(argv[2]);
    const std::string output = utf8(argv[3]);
    convert(input == "--null" ? nullptr : input.c_str(), output == "--null" ? nullptr : output.c_str());
    FreeLibrary(library);
    return 0;
}
