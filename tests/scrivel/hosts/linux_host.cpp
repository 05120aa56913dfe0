// Loads the scrivel library at run time, as an outside host does, and
// converts one file: scrivel_host [--report] <library> <input> <output>.
// "--null" in place of a path passes a null pointer. With --report the host
// prints the seconds the call took and its peak resident memory.
#include "scrivel.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <sys/resource.h>

namespace {

const char* path_argument(const char* arg) { return std::strcmp(arg, "--null") == 0 ? nullptr : arg; }

}  // namespace

int main(int argc, char** argv) {
    const bool report = argc > 1 && std::strcmp(argv[1], "--report") == 0;
    const int first = report ? 2 : 1;
    if (argc != first + 3) {
        std::fprintf(stderr, "usage: %s [--report] <library> <input> <output>\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[first], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[first], dlerror());
        return 3;
    }
    auto convert = reinterpret_cast<scrivel_from_asc_fn>(dlsym(library, "from_asc"));
    if (!convert) {
        std::fprintf(stderr, "%s has no from_asc\n", argv[first]);
        return 4;
    }

    const auto start = std::chrono::steady_clock::now();
    convert(path_argument(argv[first + 1]), path_argument(argv[first + 2]));
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    if (report) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("seconds %.6f\npeak_rss_kib %ld\n", elapsed.count(), usage.ru_maxrss);
    }
    dlclose(library);
    return 0;
}
