/*
 * Keeps one scratch directory per process: the first scratch_path call creates it and registers
 * its removal at exit, and later calls join names onto it. write_file fills such paths and aborts
 * on any failure.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>

namespace fuzz {

namespace {

// Stays empty until the first scratch_path call; remove_directory reads it at exit.
std::string directory;

void remove_directory() {
    if (directory.empty()) return;
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") std::remove((directory + "/" + name).c_str());
        }
        ::closedir(dir);
    }
    ::rmdir(directory.c_str());
}

}  // namespace

std::string scratch_path(const std::string& name) {
    if (directory.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset; mkdtemp rewrites the six X's in place, so pattern
        // becomes the path.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/strandel-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        directory = pattern;
        // Registered once only, since directory is no longer empty after this.
        std::atexit(remove_directory);
    }
    return directory + "/" + name;
}

void write_file(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // fclose is checked too, because buffered write errors can show only there.
    if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
}

}  // namespace fuzz
