// The built program: command line, exit statuses and messages, the faults
// that stop a run, write failures, damaged input, exact output bytes and the
// host's time zone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "blf/CanErrorFrameExt.h"
#include "blf/CanFdMessage64.h"
#include "blf/CanMessage.h"
#include "blf/CanOverloadFrame.h"
#include "blf/File.h"
#include "blf_bytes.h"
#include "pcapng_test_util.h"
#include "sample/SampleWriter.h"
#include "strandel_run.h"
#include "test_support.h"

using namespace strandel_test;
using test_support::fileExists;
using test_support::readFile;
using test_support::TempDir;

namespace {

const char* const description = "This tool is intended for converting BLF files to plain PCAPNG files.";

std::unique_ptr<blf::CanMessage> canMessage(uint16_t channel, uint32_t id, uint64_t timestamp) {
    auto m = std::make_unique<blf::CanMessage>();
    m->channel = channel;
    m->id = id;
    m->dlc = 2;
    m->data = {0xAA, 0xBB};
    m->timestamp = timestamp;
    return m;
}

// A small valid input: three CAN messages.
std::string smallInput(const TempDir& dir) {
    const std::string path = dir.file("in.blf");
    std::vector<std::unique_ptr<blf::ObjectHeaderBase>> objects;
    for (uint32_t i = 0; i < 3; ++i) objects.push_back(canMessage(1, 0x100 + i, i * 1000));
    writeBlf(path, std::move(objects));
    return path;
}

TEST(CommandLine, HelpGoesToStandardOutputAndOpensNothing) {
    TempDir dir;
    for (const char* flag : {"-h", "--help"}) {
        const auto r = runStrandel({flag, dir.file("absent.blf"), dir.file("out.pcapng")});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find(description), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Configuration file for channel mapping"), std::string::npos);
        EXPECT_NE(r.out.find("Input File"), std::string::npos);
        EXPECT_NE(r.out.find("Output File"), std::string::npos);
        // The usage (up to the first blank line; it wraps with the program's
        // path) names the flags one by one and leaves the help flag out.
        const std::string usage = r.out.substr(0, r.out.find("\n\n"));
        EXPECT_NE(usage.find("[--channel-map <map-file>]"), std::string::npos) << usage;
        EXPECT_NE(usage.find("infile"), std::string::npos) << usage;
        EXPECT_NE(usage.find("outfile"), std::string::npos) << usage;
        EXPECT_EQ(usage.find("OPTIONS"), std::string::npos) << usage;
        EXPECT_EQ(usage.find(" -h"), std::string::npos) << usage;
        EXPECT_EQ(r.out.find("\"--\""), std::string::npos) << "no note on the flag terminator";
        EXPECT_FALSE(fileExists(dir.file("out.pcapng")));
    }
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;  // first line on standard error
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class CommandLineError : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CommandLineError, PrintsTheErrorAndTheHelpOnStandardError) {
    const auto r = runStrandel(GetParam().args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    const auto lines = test_support::splitLines(r.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], GetParam().message);
    EXPECT_NE(r.err.find(description), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineError,
    ::testing::Values(UsageCase{"NoArguments", {}, "Option 'infile' is required"},
                      UsageCase{"OnlyInput", {"in.blf"}, "Option 'outfile' is required"},
                      UsageCase{"UnknownFlag", {"--bogus", "in.blf", "out.pcapng"}, "Flag could not be matched: bogus"},
                      UsageCase{"MissingMapValue", {"in.blf", "out.pcapng", "--channel-map"},
                                "Flag 'channel-map' requires an argument but received none"},
                      UsageCase{"ThirdPath", {"in.blf", "out.pcapng", "more"},
                                "Passed in argument, but no positional arguments were ready to receive it: more"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Input, ThatDoesNotOpenIsNamed) {
    TempDir dir;
    const std::string input = dir.file("absent.blf");
    for (const std::string& unreadable : {input, dir.path()}) {
        const auto r = runStrandel({"--channel-map", dir.file("absent.json"), unreadable, dir.file("out.pcapng")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "Unable to open: " + unreadable + "\n");
        EXPECT_FALSE(fileExists(dir.file("out.pcapng")));
    }
}

// Faults that stop a run: a message naming the file, status 1, no output,
// and no crash (the reader's workers are stopped and joined).
struct StopCase {
    const char* name;
    std::string input;   // content of in.blf; empty: a valid small file
    std::string map;     // content of map.json; "-": no map; "absent": a path that does not exist
    bool outputInMissingDirectory;
    std::vector<std::string> messageParts;  // with {in}, {map}, {out} for the paths
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

std::string substitute(std::string text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

class StoppingFault : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppingFault, NamesTheFileAndCreatesNoOutput) {
    const StopCase& c = GetParam();
    TempDir dir;
    std::string input;
    if (c.input.empty()) {
        input = smallInput(dir);
    } else {
        input = dir.file("in.blf");
        test_support::writeFile(input, c.input);
    }
    const std::vector<uint8_t> inputBefore = readFile(input);
    const std::string map = dir.file("map.json");
    if (c.map != "-" && c.map != "absent") test_support::writeFile(map, c.map);
    const std::string output = c.outputInMissingDirectory ? dir.file("missing/out.pcapng") : dir.file("out.pcapng");

    std::vector<std::string> args;
    if (c.map != "-") args = {"--channel-map", map};
    args.push_back(input);
    args.push_back(output);
    const auto r = runStrandel(args);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    for (const std::string& part : c.messageParts) {
        const std::string expected =
            substitute(substitute(substitute(part, "{in}", input), "{map}", map), "{out}", output);
        EXPECT_NE(r.err.find(expected), std::string::npos) << r.err << "\nexpected: " << expected;
    }
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fileExists(output));
    EXPECT_EQ(readFile(input), inputBefore);
}

const std::string validMap = R"({"version": 1, "mappings": []})";

INSTANTIATE_TEST_SUITE_P(
    Faults, StoppingFault,
    ::testing::Values(
        StopCase{"NotABlfFile", std::string(200, 'x'), "-", false, {"{in}: ", "signature"}},
        StopCase{"MapMissing", "", "absent", false, {"Channel map {map}: "}},
        StopCase{"MapNotJson", "", "{\"version\": 1,", false, {"Channel map {map}: ", "parse"}},
        StopCase{"MapWrongVersion", "", R"({"version": 2, "mappings": []})", false,
                 {"Channel map {map}: Invalid mapping version\n"}},
        StopCase{"MapWrongType", "", R"({"version": 1, "mappings": [{"when": {"inf_name": 5}, "change": {}}]})",
                 false, {"Channel map {map}: ", "type must be string"}},
        StopCase{"MapWhenNotAnObject", "", R"({"version": 1, "mappings": [{"when": 7, "change": {}}]})", false,
                 {"Channel map {map}: \"when\" is not an object\n"}},
        StopCase{"MapKeyNegative", "",
                 R"({"version": 1, "mappings": [{"when": {"chl_id": "-1"}, "change": {"inf_name": "A"}}]})", false,
                 {"Channel map {map}: \"chl_id\" \"-1\" is negative\n"}},
        StopCase{"MapKeyTrailingLetters", "",
                 R"({"version": 1, "mappings": [{"when": {"chl_id": "1abc"}, "change": {"inf_name": "A"}}]})", false,
                 {"Channel map {map}: \"chl_id\" \"1abc\" is not a number\n"}},
        StopCase{"MapKeyNumberBeyond32Bits", "",
                 R"({"version": 1, "mappings": [{"when": {"chl_id": 4294967297}, "change": {"inf_name": "A"}}]})",
                 false, {"Channel map {map}: \"chl_id\" 4294967297 is beyond 32 bits\n"}},
        StopCase{"MapUnknownDirection", "",
                 R"({"version": 1, "mappings": [{"when": {"chl_id": 1}, "change": {"pkt_dir": "tx"}}]})", false,
                 {"Channel map {map}: \"pkt_dir\" \"tx\" is none of"}},
        StopCase{"MapNameBeyondAnOption", "",
                 R"({"version": 1, "mappings": [{"when": {"chl_id": 1}, "change": {"inf_name": ")" +
                     std::string(65535, 'n') + R"("}}]})",
                 false, {"Channel map {map}: \"inf_name\" of 65535 bytes is longer than an interface name can be"}},
        StopCase{"OutputNotCreatable", "", validMap, true, {"Unable to open: {out}\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty file, or one shorter than the file header, is no BLF file.
TEST(NotABlfFile, ShorterThanTheFileHeaderStopsTheRun) {
    const blf_test::Bytes header = blf_test::fileHeader();
    for (size_t size : {size_t{0}, size_t{3}, header.size() - 1}) {
        SCOPED_TRACE(size);
        TempDir dir;
        const std::string input = dir.file("in.blf");
        test_support::writeFile(input, blf_test::Bytes(header.begin(), header.begin() + size));
        const auto r = runStrandel({input, dir.file("out.pcapng")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, input + ": FileStatistics::read(): File signature doesn't match at this position.\n");
        EXPECT_FALSE(fileExists(dir.file("out.pcapng")));
    }
}

TEST(SameFile, IsRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    const std::string input = smallInput(dir);
    const std::vector<uint8_t> before = readFile(input);
    ASSERT_EQ(::link(input.c_str(), dir.file("hard.blf").c_str()), 0);
    ASSERT_EQ(::symlink(input.c_str(), dir.file("soft.blf").c_str()), 0);
    for (const std::string& output : {input, dir.file("hard.blf"), dir.file("soft.blf"), dir.path() + "/./in.blf"}) {
        SCOPED_TRACE(output);
        const auto r = runStrandel({input, output});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "Input and output are the same file: " + output + "\n");
        EXPECT_EQ(readFile(input), before);
    }
}

// The map is read before the output is created; an output that is the map
// would destroy it.
TEST(SameFile, MapFileNamedAsTheOutputIsRefused) {
    TempDir dir;
    const std::string input = smallInput(dir);
    const std::string map = dir.file("map.json");
    test_support::writeFile(map, validMap);
    ASSERT_EQ(::link(map.c_str(), dir.file("hard.json").c_str()), 0);
    for (const std::string& output : {map, dir.file("hard.json")}) {
        SCOPED_TRACE(output);
        const auto r = runStrandel({"--channel-map", map, input, output});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "Channel map " + map + ": Input and output are the same file: " + output + "\n");
        EXPECT_EQ(test_support::readFile(map), std::vector<uint8_t>(validMap.begin(), validMap.end()));
    }
}

// A regular output that cannot be written to the end (a file size limit
// stands in for a full disk) stops the run at the first failed write and is
// removed. The input ends in damage, which a run that went on to the end
// would report. Objects of an unknown time unit are said up to the failed
// write, and not after it.
TEST(WriteFailure, StopsTheRunAndRemovesTheOutput) {
    TempDir dir;
    // `unknown` objects of an unknown time unit before the messages, and
    // as many after the first 5000 of them.
    auto inputOf = [&](const std::string& name, uint32_t messages, uint32_t unknown = 0) {
        blf_test::Bytes stream;
        auto add = [&](blf::ObjectHeaderBase& object) {
            const blf_test::Bytes bytes = blf_test::bytesOf(object);
            stream.insert(stream.end(), bytes.begin(), bytes.end());
        };
        auto addUnknown = [&] {
            for (uint32_t i = 0; i < unknown; ++i) {
                auto m = canMessage(1, i, i);
                m->timestampFlags = 3;
                add(*m);
            }
        };
        addUnknown();
        for (uint32_t i = 0; i < messages; ++i) {
            if (i == 5000) addUnknown();
            add(*canMessage(1, i, i * 1000));
        }
        blf_test::Bytes file = blf_test::blfFile(stream, 4096);
        file.resize(file.size() - 100);  // the last container cut short
        const std::string path = dir.file(name);
        test_support::writeFile(path, file);
        return path;
    };
    struct Case {
        const char* what;
        std::string input;
        int limitBlocks;  // of 512 bytes
        std::string messages;  // said before the failure
    };
    const std::string unknownUnit = "ERROR: The timestamp format is unknown (not 10us nor ns)!\n";
    const Case cases[] = {
        // The first writes fail in the middle of the conversion...
        {"while converting", inputOf("large.blf", 20000), 64, ""},
        // ...or only when the output is finished.
        {"when closing", inputOf("small.blf", 100), 0, ""},
        // A stream buffer's worth of packets fails (at about 4700): the
        // unknown units behind 5000 are not said.
        {"with messages before and after", inputOf("messages.blf", 20000, 2), 64, unknownUnit + unknownUnit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string output = dir.file("out.pcapng");
        const auto complete = runStrandel({c.input, output});
        EXPECT_EQ(complete.exitCode, 0);
        EXPECT_NE(complete.err.find("damaged"), std::string::npos) << complete.err;

        // The shell ignores the signal that the limit raises, and so does
        // strandel, which it becomes.
        const auto r = test_support::runCommand(
            {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f " + std::to_string(c.limitBlocks) + "; exec \"$0\" \"$@\"",
             strandelProgram(), c.input, output});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.messages + "Error writing: " + output + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fileExists(output));
    }
}

TEST(WriteFailure, IsReportedWithStatusOne) {
    TempDir dir;
    const std::string input = smallInput(dir);
    // Links named by extension let the compressed streams fail on a full device.
    ASSERT_EQ(::symlink("/dev/full", dir.file("full.pcapng.gz").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/full", dir.file("full.pcapng.zst").c_str()), 0);
    for (const std::string& output : {std::string("/dev/full"), dir.file("full.pcapng.gz"), dir.file("full.pcapng.zst")}) {
        SCOPED_TRACE(output);
        const auto r = runStrandel({input, output});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("Error writing: " + output + "\n"), std::string::npos) << r.err;
    }
    struct stat st;
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// A small conversion byte for byte: section header, one interface
// description block and the packets; an object of an unknown time unit
// leaves nothing but its message.
TEST(Output, IsExactlyTheExpectedBlocks) {
    TempDir dir;
    const std::string input = dir.file("in.blf");
    std::vector<std::unique_ptr<blf::ObjectHeaderBase>> objects;
    objects.push_back(canMessage(1, 0x123, 1000));
    auto unknownUnit = canMessage(2, 0x456, 2000);
    unknownUnit->timestampFlags = 3;
    objects.push_back(std::move(unknownUnit));
    auto error = std::make_unique<blf::CanErrorFrameExt>();
    error->channel = 1;
    error->timestamp = 3000;
    objects.push_back(std::move(error));
    writeBlf(input, std::move(objects));

    const std::string output = dir.file("out.pcapng");
    const auto r = runStrandel({input, output});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "ERROR: The timestamp format is unknown (not 10us nor ns)!\n");
    EXPECT_EQ(r.out, "");

    // Packet times: 2024-06-12 08:30:15.250 UTC plus 1000 ns is
    // 1718181015250001000 ns = 0x17D83487 B1CBDC68, plus 3000 ns 0x17D83487 B1CBE438.
    const std::string expected =
        // section header block, version 1.0, unknown section length
        "0a0d0d0a 1c000000 4d3c2b1a 0100 0000 ffffffffffffffff 1c000000"
        // interface description block: SocketCAN, snap length 0, if_tsresol 9, if_name "1", if_description "1"
        "01000000 30000000 e300 0000 00000000 0900 0100 09000000 0200 0200 31000000 0300 0200 31000000 00000000"
        " 30000000"
        // packet: 00000123 02 00 0000 aa bb, padding, epb_flags 1 (inbound)
        "06000000 38000000 00000000 8734d817 68dccbb1 0a000000 0a000000 0000012302000000aabb 0000"
        " 0200 0400 01000000 00000000 38000000"
        // error frame: 20000000 08 000000 and eight zero bytes, no options
        "06000000 30000000 00000000 8734d817 38e4cbb1 10000000 10000000 2000000008000000 0000000000000000"
        " 30000000";
    EXPECT_EQ(test_support::toHex(readFile(output)), test_support::toHex(test_support::fromHex(expected)));
}

TEST(Output, OfAFileWithoutFramesIsTheSectionHeaderAlone) {
    TempDir dir;
    const std::string section = "0a0d0d0a1c0000004d3c2b1a01000000ffffffffffffffff1c000000";
    const std::string empty = dir.file("empty.blf");
    writeBlf(empty, {});
    std::vector<std::unique_ptr<blf::ObjectHeaderBase>> unconverted;
    unconverted.push_back(std::make_unique<blf::CanOverloadFrame>());
    const std::string others = dir.file("others.blf");
    writeBlf(others, std::move(unconverted));
    // Object types without a class, or with one that is not converted.
    const std::string unknown = dir.file("unknown.blf");
    blf_test::Bytes stream = blf_test::rawObject(13, 40, blf_test::Bytes(8, 0));
    const blf_test::Bytes big = blf_test::rawObject(200, 48, blf_test::Bytes(16, 1));
    stream.insert(stream.end(), big.begin(), big.end());
    test_support::writeFile(unknown, blf_test::blfFile(stream));
    for (const std::string& input : {empty, others, unknown}) {
        SCOPED_TRACE(input);
        const auto r = runStrandel({input, dir.file("out.pcapng")});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(test_support::toHex(readFile(dir.file("out.pcapng"))), section);
    }
}

// Damage ends the input where it is met: what lies before is converted, the
// run ends normally, and one line on standard error says where the damage
// was found.
struct DamageCase {
    const char* name;
    std::function<blf_test::Bytes(const blf_test::Bytes& stream)> file;
    size_t packets;
    std::vector<std::string> messageParts;  // with {in} for the input path; none: no message at all
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedInput : public ::testing::TestWithParam<DamageCase> {};

constexpr size_t objectBytes = 48;  // one CanMessage
constexpr size_t containerPayload = 5 * objectBytes;

blf_test::Bytes tenMessages() {
    blf_test::Bytes stream;
    for (uint32_t i = 0; i < 10; ++i) {
        const blf_test::Bytes m = blf_test::bytesOf(*canMessage(1, i, i * 1000));
        stream.insert(stream.end(), m.begin(), m.end());
    }
    return stream;
}

TEST_P(DamagedInput, ConvertsWhatLiesBeforeTheDamage) {
    TempDir dir;
    const std::string input = dir.file("in.blf");
    test_support::writeFile(input, GetParam().file(tenMessages()));
    const auto r = runStrandel({input, dir.file("out.pcapng")});
    EXPECT_EQ(r.exitCode, 0);
    if (GetParam().messageParts.empty()) {
        EXPECT_EQ(r.err, "");
    }
    for (const std::string& part : GetParam().messageParts)
        EXPECT_NE(r.err.find(substitute(part, "{in}", input)), std::string::npos) << r.err << "\nexpected: " << part;
    EXPECT_EQ(test_support::splitLines(r.err).size(), GetParam().messageParts.empty() ? 0u : 1u) << r.err;
    const auto packets = pcapng_test::readPackets(dir.file("out.pcapng"));
    ASSERT_EQ(packets.size(), GetParam().packets);
    for (size_t i = 0; i < packets.size(); ++i) EXPECT_EQ(packets[i].data[3], i);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedInput,
    ::testing::Values(
        DamageCase{"Intact", [](const blf_test::Bytes& s) { return blf_test::blfFile(s, containerPayload); }, 10, {}},
        DamageCase{"CutInSecondContainer",
                   [](const blf_test::Bytes& s) {
                       blf_test::Bytes f = blf_test::blfFile(s, containerPayload);
                       f.resize(144 + (32 + containerPayload) + 40);
                       return f;
                   },
                   5,
                   {"{in}: damaged in log container 2 (file offset 416) after 5 objects; the frames before the "
                    "damage were converted (File::compressedFile2UncompressedFile(): Read beyond end of file.)\n"}},
        DamageCase{"ObjectSignatureBroken",
                   [](const blf_test::Bytes& s) {
                       blf_test::Bytes damaged = s;
                       damaged[7 * objectBytes] = 'X';
                       return blf_test::blfFile(damaged, containerPayload);
                   },
                   7,
                   {"{in}: damaged in log container 2 (file offset 416) after 7 objects; the frames before the "
                    "damage were converted (ObjectHeaderBase::read(): Object signature doesn't match at this "
                    "position.)\n"}},
        DamageCase{"ContainerNotInflatable",
                   [](const blf_test::Bytes& s) {
                       blf_test::Bytes f = blf_test::fileHeader();
                       const blf_test::Bytes first(s.begin(), s.begin() + containerPayload);
                       const blf_test::Bytes good = blf_test::container(first, 2);
                       blf_test::Bytes bad = blf_test::container(blf_test::Bytes(s.begin() + containerPayload, s.end()), 2);
                       for (size_t i = 32; i < bad.size(); ++i) bad[i] ^= 0x5A;
                       f.insert(f.end(), good.begin(), good.end());
                       f.insert(f.end(), bad.begin(), bad.end());
                       return f;
                   },
                   5,
                   {"{in}: damaged in log container 2 (file offset ",
                    ") after 5 objects; the frames before the damage were converted (LogContainer::uncompress(): "}},
        DamageCase{"HeaderOnly", [](const blf_test::Bytes&) { return blf_test::fileHeader(); }, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Length fields and data beyond what a SocketCAN frame holds, straight from
// the file's bytes: packets are cut to 64 data bytes with a length byte to
// match.
TEST(OversizedFrames, AreCutToTheFrameSize) {
    TempDir dir;
    blf_test::Bytes stream;
    // CanMessage with dlc 255.
    blf_test::Bytes classic = blf_test::bytesOf(*canMessage(1, 0x123, 0));
    classic[32 + 3] = 255;
    stream.insert(stream.end(), classic.begin(), classic.end());
    // CanFdMessage64 with 255 data bytes.
    blf::CanFdMessage64 fd;
    fd.channel = 2;
    fd.data.assign(255, 0xEE);
    const blf_test::Bytes fdBytes = blf_test::bytesOf(fd);
    stream.insert(stream.end(), fdBytes.begin(), fdBytes.end());
    const std::string input = dir.file("in.blf");
    test_support::writeFile(input, blf_test::blfFile(stream));

    const auto r = runStrandel({input, dir.file("out.pcapng")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto packets = pcapng_test::readPackets(dir.file("out.pcapng"));
    ASSERT_EQ(packets.size(), 2u);
    for (const auto& p : packets) {
        ASSERT_EQ(p.data.size(), 72u);
        EXPECT_EQ(p.data[4], 64);
    }
    EXPECT_EQ(packets[1].data[71], 0xEE);
}

// Objects of every type the library knows, each followed by a CAN frame on a
// channel of its own: every CAN frame is converted, in order, whatever the
// objects between them are.
TEST(EveryObjectType, LeavesEveryCanFrameBetweenThem) {
    TempDir dir;
    std::vector<std::unique_ptr<blf::ObjectHeaderBase>> objects;
    uint32_t frames = 0;
    for (uint32_t type = 0; type <= 131; ++type) {
        std::unique_ptr<blf::ObjectHeaderBase> object(blf::File::createObject(static_cast<blf::ObjectType>(type)));
        if (!object) continue;
        object->objectType = static_cast<blf::ObjectType>(type);
        objects.push_back(std::move(object));
        objects.push_back(canMessage(77, 0x400 + frames, frames));
        ++frames;
    }
    ASSERT_EQ(frames, 123u);
    const std::string input = dir.file("in.blf");
    writeBlf(input, std::move(objects));

    const auto r = runStrandel({input, dir.file("out.pcapng")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    uint32_t seen = 0;
    for (const auto& p : pcapng_test::readPackets(dir.file("out.pcapng"))) {
        if (p.link_type != 227 || p.name != "4D") continue;  // channel 77
        ASSERT_EQ(p.data.size(), 10u);
        EXPECT_EQ(p.data[2] << 8 | p.data[3], static_cast<int>(0x400 + seen));
        ++seen;
    }
    EXPECT_EQ(seen, frames);
}

// One real logger stores CAN FD frames of 64 data bytes with 48 of them: the
// frame is converted with the bytes that are there and zeros for the rest,
// and the frames after it are converted too.
TEST(ShortFrames, CanFdDataShorterThanItsLengthIsZeroFilled) {
    TempDir dir;
    blf::CanFdMessage64 fd;
    fd.channel = 1;
    fd.id = 0x321;
    fd.flags = blf::CanFd64FlagEdl;
    fd.data.assign(48, 0xAB);
    blf_test::Bytes stream = blf_test::bytesOf(fd);
    stream[32 + 2] = 64;  // dataLength as that logger writes it
    const blf_test::Bytes next = blf_test::bytesOf(*canMessage(1, 0x123, 0));
    stream.insert(stream.end(), next.begin(), next.end());
    const std::string input = dir.file("in.blf");
    test_support::writeFile(input, blf_test::blfFile(stream));

    const auto r = runStrandel({input, dir.file("out.pcapng")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const auto packets = pcapng_test::readPackets(dir.file("out.pcapng"));
    ASSERT_EQ(packets.size(), 2u);
    ASSERT_EQ(packets[0].data.size(), 72u);
    EXPECT_EQ(packets[0].data[4], 64);
    EXPECT_EQ(std::vector<uint8_t>(packets[0].data.begin() + 8, packets[0].data.begin() + 56), std::vector<uint8_t>(48, 0xAB));
    EXPECT_EQ(std::vector<uint8_t>(packets[0].data.begin() + 56, packets[0].data.end()), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(packets[1].data[3], 0x23);
}

// The start date is local time of the host's zone, with that zone's daylight
// saving on that date.
struct ZoneCase {
    const char* name;
    const char* zone;
    blf::CalendarTime start;
    int64_t seconds;
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class TimeZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(TimeZone, DecidesTheStartInstant) {
    TempDir dir;
    const std::string input = dir.file("in.blf");
    std::vector<std::unique_ptr<blf::ObjectHeaderBase>> objects;
    objects.push_back(canMessage(1, 1, 5));
    writeBlf(input, std::move(objects), GetParam().start);
    const auto r = runStrandel({input, dir.file("out.pcapng")}, {std::string("TZ=") + GetParam().zone});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto packets = pcapng_test::readPackets(dir.file("out.pcapng"));
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].seconds, GetParam().seconds);
    EXPECT_EQ(packets[0].nanoseconds, 250000005);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TimeZone,
    ::testing::Values(ZoneCase{"SummerInUtc", "UTC", {2024, 6, 3, 12, 8, 30, 15, 250}, 1718181015},
                      ZoneCase{"SummerInBerlin", "Europe/Berlin", {2024, 6, 3, 12, 8, 30, 15, 250}, 1718173815},
                      ZoneCase{"WinterInUtc", "UTC", {2023, 11, 2, 14, 22, 13, 20, 250}, 1700000000},
                      ZoneCase{"WinterInBerlin", "Europe/Berlin", {2023, 11, 2, 14, 22, 13, 20, 250}, 1699996400}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
