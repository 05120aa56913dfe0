/*
 * Loads the scrivel shared library once per process with dlopen and looks up from_asc. It also
 * provides helpers that convert ASC text through scratch files and run a command with a file-size
 * limit. The paths come from the build macros SCRIVEL_LIBRARY and SCRIVEL_HOST.
 */
#include "scrivel_library.h"

#include "test_support.h"

#include <dlfcn.h>
#include <stdexcept>

namespace scrivel_test {

std::string library_path() { return SCRIVEL_LIBRARY; }
std::string host_path() { return SCRIVEL_HOST; }

ScrivelLibrary::ScrivelLibrary() {
    // RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here rather
    // than at the first call; RTLD_LOCAL keeps the library's symbols out of later symbol lookups.
    handle_ = dlopen(SCRIVEL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(std::string("cannot load scrivel: ") + dlerror());
    from_asc_ = reinterpret_cast<void (*)(const char*, const char*)>(dlsym(handle_, "from_asc"));
    if (!from_asc_) throw std::runtime_error("scrivel has no from_asc");
}

ScrivelLibrary::~ScrivelLibrary() { dlclose(handle_); }

void ScrivelLibrary::from_asc(const char* input_path, const char* output_path) const {
    from_asc_(input_path, output_path);
}

// A function-local static is built on the first call and destroyed at exit. If the constructor
// throws, that call throws and the next call tries to load again.
const ScrivelLibrary& library() {
    static const ScrivelLibrary loaded;
    return loaded;
}

std::vector<std::uint8_t> convert_text(const std::string& asc) {
    test_support::TempDir dir;
    const std::string input = dir.file("trace.asc");
    const std::string output = dir.file("trace.pcapng");
    test_support::writeFile(input, asc);
    library().from_asc(input.c_str(), output.c_str());
    return test_support::readFile(output);
}

test_support::CommandResult run_with_file_size_limit(const std::vector<std::string>& argv,
                                                      const std::vector<std::string>& extra_env) {
    // Eight blocks: 4 KiB where the shell counts 512 bytes a block, 8 KiB where it counts 1024.
    std::vector<std::string> command = {"sh", "-c", "trap '' XFSZ; ulimit -f 8 && exec \"$0\" \"$@\""};
    // The program and its arguments follow the script, so sh sees them as $0 and $@. exec replaces
    // the shell, so the limit and the ignored SIGXFSZ apply to the program itself.
    command.insert(command.end(), argv.begin(), argv.end());
    return test_support::runCommand(command, extra_env);
}

}  // namespace scrivel_test
