// Helpers shared by the test suites: scratch directories, whole-file I/O,
// running a program and taking its output, and the location of the
// independent sample traces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::vector<uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
void writeFile(const std::string& path, const std::string& text);
bool fileExists(const std::string& path);

struct CommandResult {
    int exitCode = -1;  // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs argv[0] with the given arguments (no shell), with extra environment
// entries of the form "NAME=value", and collects standard output and error.
CommandResult runCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& extraEnv = {});

// Whether a program is found on PATH.
bool haveProgram(const std::string& name);

// Directory of the independent sample traces, or "" when it is absent.
std::string fixturesDir();

// Lower-case hex text of a byte range, without separators.
std::string toHex(const uint8_t* data, size_t size);
std::string toHex(const std::vector<uint8_t>& bytes);
// Bytes of a hex text; blanks between digit pairs are allowed.
std::vector<uint8_t> fromHex(const std::string& text);

// Splits text into lines (without their line ends); a trailing empty line is dropped.
std::vector<std::string> splitLines(const std::string& text);
std::vector<std::string> splitFields(const std::string& line, char separator);

}  // namespace test_support
