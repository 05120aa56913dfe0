// The independent ASC trace of the fixtures: every frame of its sidecar, data,
// remote and error frames alike, must come out as one packet, in order, with
// the sidecar's channel, identifier, data, direction and time.
#include "pcapng_reader.h"
#include "scrivel_library.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace {

using nlohmann::json;

struct Fixture {
    std::string asc_path;
    json frames;
};

Fixture load_fixture(const std::string& dir) {
    Fixture f;
    f.asc_path = dir + "/can-fd-mixed.asc";
    std::ifstream sidecar(f.asc_path + ".json");
    f.frames = json::parse(sidecar).at("frames");
    return f;
}

// The SocketCAN bytes of a sidecar frame: an identifier word, a length byte,
// the FD flags byte, two zero bytes and the data. A remote frame carries as
// many zero bytes as its DLC says, an error frame eight.
std::vector<std::uint8_t> expected_packet(const json& frame) {
    const auto kind = frame.at("line").get<std::string>();
    if (kind == "error") return test_support::fromHex("20000000 08000000 0000000000000000");

    const auto id = frame.at("id").get<std::uint32_t>();
    std::uint32_t word = frame.at("ext").get<bool>() ? id | 0x80000000u : id;
    if (frame.at("rtr").get<bool>()) word |= 0x40000000u;
    std::vector<std::uint8_t> packet = {static_cast<std::uint8_t>(word >> 24), static_cast<std::uint8_t>(word >> 16),
                                        static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
    const auto data = test_support::fromHex(frame.at("data").get<std::string>());
    if (kind == "canfd") {
        const int flags = 0x04 | (frame.at("brs").get<bool>() ? 0x01 : 0) | (frame.at("esi").get<bool>() ? 0x02 : 0);
        packet.insert(packet.end(), {static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(flags), 0, 0});
        packet.insert(packet.end(), data.begin(), data.end());
    } else {
        const auto dlc = frame.at("dlc").get<std::uint8_t>();
        packet.insert(packet.end(), {dlc, 0, 0, 0});
        packet.insert(packet.end(), data.begin(), data.end());
        packet.resize(8 + dlc);  // the zero bytes of a remote frame
    }
    return packet;
}

// epb_flags: inbound 1, outbound 10, and 0 where the trace gives no direction.
std::uint32_t expected_flags(const json& frame) {
    const json& dir = frame.at("dir");
    if (dir.is_null()) return 0;
    return dir.get<std::string>() == "rx" ? 1u : 10u;
}

TEST(IndependentTrace, EveryFrameMatchesTheSidecar) {
    const std::string fixtures = test_support::fixturesDir();
    if (fixtures.empty()) GTEST_SKIP() << "no fixtures directory beside the repository";
    const Fixture fixture = load_fixture(fixtures);
    test_support::TempDir dir;
    const std::string output = dir.file("mixed.pcapng");
    scrivel_test::library().from_asc(fixture.asc_path.c_str(), output.c_str());
    const auto capture = scrivel_test::read_pcapng(test_support::readFile(output));

    std::set<std::string> kinds;
    ASSERT_EQ(capture.packets.size(), fixture.frames.size());
    for (std::size_t i = 0; i < fixture.frames.size(); ++i) {
        const json& frame = fixture.frames[i];
        kinds.insert(frame.at("line").get<std::string>());
        SCOPED_TRACE("sidecar frame " + frame.at("i").dump() + " (" + frame.at("line").get<std::string>() + ")");
        const auto& packet = capture.packets[i];
        const auto& interface = capture.interfaces.at(packet.interface_id);
        EXPECT_EQ(interface.link_type, 227);
        EXPECT_EQ(interface.name, std::to_string(frame.at("channel").get<int>()));
        EXPECT_EQ(packet.timestamp_us, frame.at("t_us").get<std::uint64_t>());
        EXPECT_EQ(test_support::toHex(packet.data), test_support::toHex(expected_packet(frame)));
        EXPECT_EQ(packet.flags, expected_flags(frame));
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"can", "canfd", "remote", "error"}));
    // One interface per channel, written before its first packet.
    EXPECT_EQ(capture.interfaces.size(), 4u);
    EXPECT_EQ(capture.blocks.substr(0, 3), "SIP");
}

}  // namespace
