// Conversions by the built program, read back by tshark: every frame of the
// independent traces against their sidecars, files of the library's own
// writer, and a channel map that renames interfaces and sets directions.
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "blf/CanFdMessage.h"
#include "blf/CanFdMessage64.h"
#include "blf/CanMessage.h"
#include "blf/CanMessage2.h"
#include "sample/SampleWriter.h"
#include "strandel_run.h"
#include "test_support.h"

using namespace strandel_test;
using nlohmann::json;
using test_support::TempDir;
using test_support::toHex;

namespace {

// The expected interface name is the channel in uppercase hex with no prefix: channel 10 gives
// "A", channel 3 gives "3". Sixteen bytes hold the at most eight digits of any 32-bit value.
std::string hexName(uint32_t channel) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", channel);
    return text;
}

// Splits nanoseconds into whole seconds and a nine-digit, zero-padded fraction, the text form
// frame.time_epoch is compared against: 1718181015250000000 gives "1718181015.250000000", and 5
// gives "0.000000005".
std::string epoch(uint64_t ns) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%09llu", static_cast<unsigned long long>(ns / 1000000000),
                  static_cast<unsigned long long>(ns % 1000000000));
    return text;
}

// Maps 0 to an empty field, 1 to "0x00000001" (inbound) and any other value to "0x00000002"
// (outbound).
std::string direction(int value) {
    if (value == 0) return "";
    return value == 1 ? "0x00000001" : "0x00000002";
}

// What tshark shows of one SocketCAN packet, as canFields() lists it.
struct Shown {
    std::string name;
    uint64_t time = 0;
    int direction = 0;  // 0 none, 1 inbound, 2 outbound
    bool error = false;
    bool fd = false;
    uint32_t id = 0;  // without flags
    bool extended = false;
    bool remote = false;
    bool brs = false;
    bool esi = false;
    std::string data;  // hex of every data byte of the packet

    // Builds the eleven fields in canFields() order. An error frame shows only length 8 and the
    // error flag 1. A classic frame leaves brs and esi empty and shows err as "0". An FD frame
    // leaves rtr and err empty. The length is half the hex text: "0A0B0C" gives 3.
    std::string line() const {
        auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
        const std::string len = std::to_string(error ? 8 : data.size() / 2);
        if (error) return name + ";" + epoch(time) + ";" + ::direction(direction) + ";;8;;;1;;;";
        return name + ";" + epoch(time) + ";" + ::direction(direction) + ";" + std::to_string(id) + ";" + len + ";" +
               flag(extended) + ";" + (fd ? "" : flag(remote)) + ";" + (fd ? "" : "0") + ";" + (fd ? flag(brs) : "") +
               ";" + (fd ? flag(esi) : "") + ";" + data;
    }
};

// A count mismatch ends the test before any indexing, so actual[i] stays in range. Reporting stops
// after five differing packets so that one shifted frame does not flood the log.
void expectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    int mismatches = 0;
    for (size_t i = 0; i < expected.size() && mismatches < 5; ++i) {
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "packet " << i << "\n  actual:   " << actual[i] << "\n  expected: " << expected[i];
            ++mismatches;
        }
    }
}

// Independent traces: the sidecar says what each frame is.
std::vector<std::string> expectedFromSidecar(const json& sidecar) {
    std::vector<std::string> lines;
    for (const json& f : sidecar.at("frames")) {
        Shown s;
        s.name = hexName(f.at("channel").get<uint32_t>());
        s.time = f.at("t_ns").get<uint64_t>();
        s.error = f.at("err").get<bool>();
        // A null "dir" means no direction (0), "tx" means outbound (2), and any other string means
        // inbound (1).
        s.direction = f.at("dir").is_null() ? 0 : f.at("dir").get<std::string>() == "tx" ? 2 : 1;
        s.fd = f.at("fd").get<bool>();
        s.id = f.at("id").get<uint32_t>();
        s.extended = f.at("ext").get<bool>();
        s.remote = f.at("rtr").get<bool>();
        s.brs = f.at("brs").get<bool>();
        s.esi = f.at("esi").get<bool>();
        const size_t len = f.at("len").get<size_t>();
        // A remote frame carries no data: its packet holds zero bytes.
        s.data = s.remote ? std::string(2 * len, '0') : f.at("data").get<std::string>();
        lines.push_back(s.line());
    }
    return lines;
}

struct FixtureCase {
    const char* blf;
    const char* output;
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.blf << " to " << c.output; }

class IndependentTrace : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(IndependentTrace, EveryFrameAsTheSidecarSays) {
    const std::string dir = test_support::fixturesDir();
    // Runs without the fixtures skip the test rather than fail it.
    if (dir.empty()) GTEST_SKIP() << "no fixtures directory beside the repository";
    const std::string input = dir + "/" + GetParam().blf;
    // The sidecar is the trace's own path with ".json" appended.
    std::ifstream sidecarFile(input + ".json");
    ASSERT_TRUE(sidecarFile);
    const json sidecar = json::parse(sidecarFile);

    TempDir tmp;
    const std::string output = tmp.file(GetParam().output);
    const auto result = runStrandel({input, output});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A successful conversion must also leave standard error empty, not just exit with 0.
    EXPECT_EQ(result.err, "");
    expectLines(tsharkFields(output, canFields()), expectedFromSidecar(sidecar));
}

// Each of the two traces goes to three output names. The expected lines are the same for all
// three, so tshark must read the same packets from each.
INSTANTIATE_TEST_SUITE_P(Files, IndependentTrace,
                         ::testing::Values(FixtureCase{"can-fd-mixed.blf", "out.pcapng"},
                                           FixtureCase{"can-fd-mixed.blf", "out.pcapng.gz"},
                                           FixtureCase{"can-fd-mixed.blf", "out.pcapng.zst"},
                                           FixtureCase{"can-stored.blf", "out.pcapng"},
                                           FixtureCase{"can-stored.blf", "out.pcapng.gz"},
                                           FixtureCase{"can-stored.blf", "out.pcapng.zst"}),
                         [](const auto& info) {
                             // Every character that is not a letter or digit becomes '_', because
                             // gtest parameter names allow only those: "can-stored.blf" with
                             // "out.pcapng.gz" gives "can_stored_blf_out_pcapng_gz".
                             std::string name = std::string(info.param.blf) + "_" + info.param.output;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Files of the library's own writer: the generator tells what each object
// holds.
Shown shownOf(const blf::ObjectHeaderBase& object, uint64_t start) {
    Shown s;
    // Time is the start plus the object's timestamp in nanoseconds. The id keeps its low 29 bits,
    // and the top bit marks it extended: 0x80000123 gives id 291 and extended.
    auto common = [&](const blf::ObjectHeader& h, uint32_t channel, uint32_t id) {
        s.name = hexName(channel);
        s.time = start + h.timestamp;
        s.id = id & 0x1FFFFFFF;
        s.extended = (id & 0x80000000) != 0;
    };
    if (auto* m = dynamic_cast<const blf::CanMessage*>(&object)) {
        common(*m, m->channel, m->id);
        // The Tx flag gives outbound and its absence gives inbound, so classic and FD objects
        // never expect an empty direction.
        s.direction = (m->flags & blf::CanFlagTx) ? 2 : 1;
        s.remote = (m->flags & blf::CanFlagRemote) != 0;
        // Only the first dlc bytes of the data array are expected in the packet.
        s.data = toHex(m->data.data(), m->dlc);
    } else if (auto* m2 = dynamic_cast<const blf::CanMessage2*>(&object)) {
        common(*m2, m2->channel, m2->id);
        s.direction = (m2->flags & blf::CanFlagTx) ? 2 : 1;
        s.remote = (m2->flags & blf::CanFlagRemote) != 0;
        s.data = toHex(m2->data.data(), m2->dlc);
    } else if (auto* fd = dynamic_cast<const blf::CanFdMessage*>(&object)) {
        common(*fd, fd->channel, fd->id);
        s.fd = true;
        s.direction = (fd->flags & blf::CanFlagTx) ? 2 : 1;
        s.brs = (fd->fdFlags & blf::CanFdFlagBrs) != 0;
        s.esi = (fd->fdFlags & blf::CanFdFlagEsi) != 0;
        s.data = toHex(fd->data.data(), fd->dataLength);
    } else if (auto* fd64 = dynamic_cast<const blf::CanFdMessage64*>(&object)) {
        common(*fd64, fd64->channel, fd64->id);
        s.fd = true;
        s.brs = (fd64->flags & blf::CanFd64FlagBrs) != 0;
        s.esi = (fd64->flags & blf::CanFd64FlagEsi) != 0;
        s.data = toHex(fd64->data);
    } else {
        // The test fails, but the default Shown is still returned, so the comparison goes on and
        // shows the line too.
        ADD_FAILURE() << "unexpected class of object type " << static_cast<uint32_t>(object.objectType);
    }
    return s;
}

class LibraryWrittenFile : public ::testing::TestWithParam<const char*> {};

TEST_P(LibraryWrittenFile, EveryObjectBecomesItsPacket) {
    TempDir tmp;
    sample::Options options;
    options.canObjects = 600;
    options.canFdObjects = 400;
    options.channels = 3;
    // Only the object counts and the channel number are set, so the generator's defaults apply to
    // everything else.
    options.containerSize = 4096;  // objects straddle many containers
    const std::string input = tmp.file("sample.blf");
    sample::writeFile(input, options);

    const std::string output = tmp.file(GetParam());
    const auto result = runStrandel({input, output});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const uint64_t start = 1718181015250000000ull;  // the generator's start date, read in UTC
    std::vector<std::string> expected;
    // The expected lines are rebuilt by regenerating each object by index, so packet i must come
    // from object i, in the order written.
    for (uint64_t i = 0; i < sample::totalObjects(options); ++i)
        expected.push_back(shownOf(*sample::makeObject(i, options), start).line());
    expectLines(tsharkFields(output, canFields()), expected);
}

INSTANTIATE_TEST_SUITE_P(Outputs, LibraryWrittenFile, ::testing::Values("out.pcapng", "out.pcapng.gz", "out.pcapng.zst"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(ChannelMap, RenamesInterfacesAndSetsDirections) {
    TempDir tmp;
    sample::Options options;
    options.canObjects = 40;
    options.canFdObjects = 20;
    options.channels = 4;
    const std::string input = tmp.file("sample.blf");
    sample::writeFile(input, options);
    const std::string map = tmp.file("map.json");
    // The channel id is given once as the number 1 and once as the string "0x2", and the test
    // expects both to select their channel. Rules are listed so that the channel 3 rule that also
    // requires "undefined" direction comes before the plain channel 3 rule.
    test_support::writeFile(map, R"({
        "version": 1,
        "mappings": [
            {"when": {"chl_id": 1}, "change": {"inf_name": "Powertrain", "pkt_dir": "Tx"}},
            {"when": {"chl_id": "0x2"}, "change": {"pkt_dir": "Rx"}},
            {"when": {"inf_name": "3", "pkt_dir": "undefined"}, "change": {"inf_name": "Chassis FD"}},
            {"when": {"chl_id": 3}, "change": {"inf_name": "Chassis"}}
        ]})");

    const std::string output = tmp.file("out.pcapng.zst");
    // The map option comes before the input and output paths.
    const auto result = runStrandel({"--channel-map", map, input, output});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    std::vector<std::string> expected;
    for (uint64_t i = 0; i < sample::totalObjects(options); ++i) {
        const auto object = sample::makeObject(i, options);
        Shown s = shownOf(*object, 1718181015250000000ull);
        // The expectations mirror the map. Channel 1 is renamed and forced outbound. Channel 2
        // keeps its name and becomes inbound. Channel 4 matches no rule and stays as written.
        if (s.name == "1") {
            s.name = "Powertrain";
            s.direction = 2;
        } else if (s.name == "2") {
            s.direction = 1;
        } else if (s.name == "3") {
            // Only the objects that state no direction (CanFdMessage64) match
            // the first rule for channel 3.
            s.name = s.direction == 0 ? "Chassis FD" : "Chassis";
        }
        expected.push_back(s.line());
    }
    expectLines(tsharkFields(output, canFields()), expected);
}

}  // namespace
