// The scrivel library as an outside host sees it: loaded at run time, with
// from_asc looked up by name.
#pragma once

#include "test_support.h"

#include <cstdint>
#include <string>
#include <vector>

namespace scrivel_test {

class ScrivelLibrary {
public:
    ScrivelLibrary();
    ~ScrivelLibrary();
    ScrivelLibrary(const ScrivelLibrary&) = delete;
    ScrivelLibrary& operator=(const ScrivelLibrary&) = delete;

    void from_asc(const char* input_path, const char* output_path) const;

private:
    void* handle_ = nullptr;
    void (*from_asc_)(const char*, const char*) = nullptr;
};

// The library loaded once for all tests of the process.
const ScrivelLibrary& library();

// Converts ASC text through a scratch file and returns the pcapng bytes.
std::vector<std::uint8_t> convert_text(const std::string& asc);

// The path of the Linux library and of the Linux host program.
std::string library_path();
std::string host_path();

// Runs a program through the shell with writes to files limited to a few KiB:
// a write beyond fails (with EFBIG, the signal ignored) as on a full disk.
test_support::CommandResult run_with_file_size_limit(const std::vector<std::string>& argv,
                                                      const std::vector<std::string>& extra_env = {});

}  // namespace scrivel_test
