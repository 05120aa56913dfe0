// blf-sample: writes a BLF file of generated CAN and CAN FD traffic.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "sample/SampleWriter.h"

namespace {

void usage(std::ostream& out) {
    out << "usage: blf-sample [--can N] [--canfd N] [--channels N] [--container-size BYTES] [--level 0-9] OUTFILE\n"
           "Writes a BLF file of N classic CAN frames (default 1000) and N CAN FD frames (default 0).\n";
}

// Accepts only a whole base-10 string: it fails when no digit was read, when characters trail the
// number, or when strtoull reports overflow.
bool parseNumber(const char* text, uint64_t& value) {
    char* end = nullptr;
    // strtoull sets errno only on failure, so it is cleared first to keep an earlier error from
    // being read as this one.
    errno = 0;
    value = std::strtoull(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    sample::Options options;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            usage(std::cout);
            return 0;
        }
        uint64_t value = 0;
        // Only arguments starting with "--" that have a following argument try to take that
        // argument as their number.
        const bool hasValue = i + 1 < argc && arg.rfind("--", 0) == 0;
        if (hasValue && parseNumber(argv[i + 1], value)) {
            ++i;
            if (arg == "--can") {
                options.canObjects = value;
                continue;
            }
            if (arg == "--canfd") {
                options.canFdObjects = value;
                continue;
            }
            // A value that is zero or does not fit the field's width falls through to the
            // bad-value error.
            if (arg == "--channels" && value > 0 && value <= 0xFFFF) {
                options.channels = static_cast<uint16_t>(value);
                continue;
            }
            if (arg == "--container-size" && value > 0 && value <= 0xFFFFFFFF) {
                options.containerSize = static_cast<uint32_t>(value);
                continue;
            }
            if (arg == "--level" && value <= 9) {
                options.compressionLevel = static_cast<int>(value);
                continue;
            }
            // An unknown "--" option with a numeric value also ends here, after that value was
            // consumed.
            std::cerr << "blf-sample: bad value for " << arg << "\n";
            usage(std::cerr);
            return 1;
        }
        // Reached by an unconsumed dash argument, such as "--level x", or by a second positional
        // argument.
        if (arg.rfind("-", 0) == 0 || !output.empty()) {
            std::cerr << "blf-sample: unexpected argument " << arg << "\n";
            usage(std::cerr);
            return 1;
        }
        output = arg;
    }
    if (output.empty()) {
        usage(std::cerr);
        return 1;
    }
    try {
        sample::writeFile(output, options);
    } catch (const std::exception& e) {
        std::cerr << "blf-sample: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
