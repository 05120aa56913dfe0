/*
 * Provides the shared test helpers on POSIX calls: a scratch directory made with mkdtemp and
 * removed with all its contents when destroyed, whole-file reads and writes that throw on failure,
 * a program runner that spawns without a shell and gathers standard output and error through
 * pipes, a PATH search, and hex and text splitting. The functions keep no state among them; only
 * TempDir owns a resource, its directory.
 */
#include "test_support.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The process environment, passed to spawned programs and copied as the base of runCommand's
// environment.
extern char** environ;

namespace test_support {

namespace {

// lstat does not follow links, so a symbolic link is unlinked rather than its target removed; a
// directory goes through rm -rf with "--" so a path starting with '-' is not read as an option,
// and a path already gone is left alone.
void removeTree(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        pid_t pid;
        const char* argv[] = {"rm", "-rf", "--", path.c_str(), nullptr};
        if (posix_spawnp(&pid, "rm", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0) {
            int status;
            waitpid(pid, &status, 0);
        }
    } else {
        unlink(path.c_str());
    }
}

}  // namespace

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; mkdtemp replaces the XXXXXX in place, which
    // needs a writable, NUL-terminated copy.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/strandel-test-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    path_ = buf.data();
}

TempDir::~TempDir() { removeTree(path_); }

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    // istreambuf_iterator takes every byte, whitespace included, since it skips no formatting.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a failure to open and a failure to write both throw.
    if (!out) throw std::runtime_error("cannot write " + path);
}

void writeFile(const std::string& path, const std::string& text) {
    writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool fileExists(const std::string& path) {
    struct stat st;
    // stat follows links, so a dangling link counts as absent.
    return stat(path.c_str(), &st) == 0;
}

CommandResult runCommand(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    CommandResult result;
    int outPipe[2], errPipe[2];
    // O_CLOEXEC keeps these pipe ends from staying open in the child; only the copies made on
    // descriptors 1 and 2 survive exec.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);

    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    std::vector<std::string> envStrings;
    // An inherited entry is dropped when its "NAME=" prefix matches an extra entry, so an extra
    // "TZ=UTC" replaces any inherited TZ; the extras are then appended.
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        bool overridden = false;
        for (const auto& x : extraEnv) {
            auto eq = x.find('=');
            if (entry.compare(0, eq + 1, x, 0, eq + 1) == 0) overridden = true;
        }
        if (!overridden) envStrings.push_back(entry);
    }
    for (const auto& x : extraEnv) envStrings.push_back(x);
    std::vector<char*> env;
    for (auto& e : envStrings) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);

    pid_t pid;
    int rc = posix_spawnp(&pid, argv.at(0).c_str(), &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close the write ends, or its reads would never see end of file and the loop
    // below would not stop.
    close(outPipe[1]);
    close(errPipe[1]);
    if (rc != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        // A spawn failure is reported in err, with exitCode left at -1.
        result.err = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return result;
    }

    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    char buf[65536];
    // Both pipes are read as they fill, so a child writing much to one stream never blocks on it
    // while the other is being waited on; a read of 0 or an error closes that pipe.
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool haveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p(path);
    size_t start = 0;
    // Each PATH entry gets "/" and the name appended, so "/usr/bin:/bin" checks /usr/bin/name,
    // then /bin/name; the <= also tries a trailing empty entry.
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string candidate = p.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string fixturesDir() {
    struct stat st;
    // FIXTURES_DIR is returned only when it names an existing directory.
    if (stat(FIXTURES_DIR, &st) == 0 && S_ISDIR(st.st_mode)) return FIXTURES_DIR;
    return "";
}

std::string toHex(const uint8_t* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(size * 2);
    // High nibble first, so byte 0x3c becomes "3c".
    for (size_t i = 0; i < size; ++i) {
        s.push_back(digits[data[i] >> 4]);
        s.push_back(digits[data[i] & 15]);
    }
    return s;
}

std::string toHex(const std::vector<uint8_t>& bytes) { return toHex(bytes.data(), bytes.size()); }

std::vector<uint8_t> fromHex(const std::string& text) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<uint8_t> out;
    int high = -1;
    for (char c : text) {
        // Separators are skipped anywhere, even inside a pair, so "0a:ff" and "0 a f f" both give
        // 0x0a, 0xff.
        if (c == ' ' || c == '\n' || c == '\t' || c == ':') continue;
        int v = nibble(c);
        if (v < 0) throw std::invalid_argument("bad hex digit in: " + text);
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<uint8_t>(high << 4 | v));
            high = -1;
        }
    }
    if (high >= 0) throw std::invalid_argument("odd number of hex digits in: " + text);
    return out;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // A '\r' before '\n' is dropped so CRLF text splits the same way; text ending in '\n' adds
        // no empty last line, and empty text gives no lines.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Always yields at least one field: "a,,b" gives "a", "", "b", and an empty line gives one empty
// field.
std::vector<std::string> splitFields(const std::string& line, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t end = line.find(separator, start);
        if (end == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace test_support
