// strandel: converts one BLF file into one pcapng file (plain, ".gz" or
// ".zst" by the output name).

#include <args.hxx>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

#include "batch_converter.h"
#include "blf/Exception.h"
#include "blf/File.h"
#include "channels.h"
#include "pcapng_exporter.h"
#include "time_base.h"

namespace {

struct arguments {
    std::string infile;
    std::string outfile;
    std::string map_file;  // empty: none
};

// Parses the command line into `parsed`. Returns the exit status when the
// run ends here: after the help (0) or a command-line error (1).
std::optional<int> parse_command_line(int argc, char** argv, arguments& parsed) {
    args::ArgumentParser parser("This tool is intended for converting BLF files to plain PCAPNG files.", "");
    parser.helpParams.showTerminator = false;
    parser.helpParams.proglineShowFlags = true;
    args::HelpFlag help(parser, "help", "", {'h', "help"}, args::Options::HiddenFromUsage);
    args::ValueFlag<std::string> map_file(parser, "map-file", "Configuration file for channel mapping",
                                          {"channel-map"}, "");
    args::Positional<std::string> infile(parser, "infile", "Input File", args::Options::Required);
    args::Positional<std::string> outfile(parser, "outfile", "Output File", args::Options::Required);
    try {
        parser.ParseCLI(argc, argv);
    } catch (const args::Help&) {
        std::cout << parser;
        return 0;
    } catch (const args::Error& e) {
        std::cerr << e.what() << std::endl << parser;
        return 1;
    }
    parsed = arguments{args::get(infile), args::get(outfile), args::get(map_file)};
    return std::nullopt;
}

// Whether both paths name one existing file (also through links).
bool same_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Removes an output left unfinished by a failed run. Only a regular file is
// removed: a device such as /dev/null or a link is left alone.
void remove_output(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(path.c_str());
}

// Damage that ended the input early does not fail the run, but it is said:
// a damaged recording must not pass for a short one.
void report_damage(const std::string& infile, const blf::ReadDamage& damage) {
    std::cerr << infile << ": damaged in log container " << damage.container.number << " (file offset "
              << damage.container.fileOffset << ") after " << damage.objectsRead
              << " objects; the frames before the damage were converted (" << damage.reason << ")\n";
}

int convert(const arguments& a) {
    if (same_file(a.infile, a.outfile)) {
        std::cerr << "Input and output are the same file: " << a.outfile << "\n";
        return 1;
    }
    // The map is read before the output is created: writing the output
    // would destroy it.
    if (!a.map_file.empty() && same_file(a.map_file, a.outfile)) {
        std::cerr << "Channel map " << a.map_file << ": Input and output are the same file: " << a.outfile << "\n";
        return 1;
    }

    blf::File file;
    try {
        file.open(a.infile, std::ios_base::in);
    } catch (const blf::Exception& e) {
        throw std::runtime_error(a.infile + ": " + e.what());
    }
    if (!file.is_open()) {
        std::cerr << "Unable to open: " << a.infile << "\n";
        return 1;
    }

    pcapng_exporter::PcapngExporter exporter(a.outfile, a.map_file);
    // A fault in the middle of the conversion leaves no half-written output.
    auto abandon = [&] {
        file.close();
        exporter.close();
        remove_output(a.outfile);
    };
    // A write that failed, in the middle or when closing: the run fails
    // with no output. Closing what is closed already does nothing.
    auto write_failed = [&] {
        abandon();
        std::cerr << "Error writing: " << a.outfile << "\n";
        return 1;
    };
    try {
        const uint64_t startdate = strandel::calculate_startdate(&file);
        strandel::batch_converter converter(exporter, startdate, strandel::batch_converter::threads_for_this_machine());
        while (file.good()) {
            std::unique_ptr<blf::ObjectHeaderBase> object;
            try {
                object.reset(file.read());
            } catch (const std::runtime_error& e) {
                // Said after the objects before it, as in a conversion one
                // object at a time.
                converter.finish();
                std::cout << "Exception: " << e.what() << std::endl;
                break;
            }
            if (!object) break;
            converter.convert(std::move(object));
        }
        converter.finish();
    } catch (const pcapng_exporter::write_error&) {
        // The first write that fails ends the run: whatever follows could
        // only land behind a hole.
        return write_failed();
    } catch (...) {
        abandon();
        throw;
    }
    file.close();
    if (exporter.close() != 0) return write_failed();
    if (const std::optional<blf::ReadDamage> damage = file.damage()) report_damage(a.infile, *damage);
    if (const std::optional<std::string> skipped = strandel::skipped_channel_metadata())
        std::cerr << a.infile << ": " << *skipped << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        arguments parsed;
        if (const std::optional<int> status = parse_command_line(argc, argv, parsed)) return *status;
        return convert(parsed);
    } catch (const std::exception& e) {
        // Faults that stop the run: an input that is not a BLF file, a bad
        // map file, an output that cannot be created. Their text names the
        // file concerned.
        std::cerr << e.what() << "\n";
    } catch (...) {
        std::cerr << "Conversion failed\n";
    }
    return 1;
}
