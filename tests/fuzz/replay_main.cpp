// Replays inputs through a fuzz target without libFuzzer, so that the test
// command can run every corpus and reproducer under the sanitizers with any
// compiler. Arguments: files, or directories whose files (not those whose
// names begin with '.') are replayed in name order.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <dirent.h>

#include "fuzz_support.h"

namespace {

std::vector<std::string> inputs_of(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        std::cerr << path << ": not found\n";
        std::exit(2);
    }
    if (!S_ISDIR(st.st_mode)) return {path};
    std::vector<std::string> files;
    if (DIR* dir = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] != '.') files.push_back(path + "/" + entry->d_name);
        }
        ::closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const std::string& file : inputs_of(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::cerr << file << ": cannot be read\n";
                return 2;
            }
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Named before it runs, so that a sanitizer report follows the
            // name of the input that caused it.
            std::cerr << "replaying " << file << " (" << bytes.size() << " bytes)\n";
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    std::cerr << "replayed " << replayed << " inputs\n";
    return 0;
}
