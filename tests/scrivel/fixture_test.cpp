// The independent ASC trace of the fixtures: every CAN and CAN FD frame of its
// sidecar must come out as one packet, in order, with the sidecar's values.
#include "pcapng_reader.h"
#include "scrivel_library.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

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

// The SocketCAN bytes of a sidecar frame.
std::vector<std::uint8_t> expected_packet(const json& frame) {
    const auto id = frame.at("id").get<std::uint32_t>();
    const std::uint32_t word = frame.at("ext").get<bool>() ? id | 0x80000000u : id;
    const auto data = test_support::fromHex(frame.at("data").get<std::string>());
    std::vector<std::uint8_t> packet = {static_cast<std::uint8_t>(word >> 24), static_cast<std::uint8_t>(word >> 16),
                                        static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
    if (frame.at("fd").get<bool>()) {
        const int flags = 0x04 | (frame.at("brs").get<bool>() ? 0x01 : 0) | (frame.at("esi").get<bool>() ? 0x02 : 0);
        packet.insert(packet.end(), {static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(flags), 0, 0});
    } else {
        packet.insert(packet.end(), {frame.at("dlc").get<std::uint8_t>(), 0, 0, 0});
    }
    packet.insert(packet.end(), data.begin(), data.end());
    return packet;
}

bool is_data_frame(const json& frame) {
    const auto kind = frame.at("line").get<std::string>();
    return kind == "can" || kind == "canfd";
}

TEST(IndependentTrace, EveryCanAndCanFdFrameMatchesTheSidecar) {
    const std::string fixtures = test_support::fixturesDir();
    if (fixtures.empty()) GTEST_SKIP() << "no fixtures directory beside the repository";
    const Fixture fixture = load_fixture(fixtures);
    test_support::TempDir dir;
    const std::string output = dir.file("mixed.pcapng");
    scrivel_test::library().from_asc(fixture.asc_path.c_str(), output.c_str());
    const auto capture = scrivel_test::read_pcapng(test_support::readFile(output));

    std::size_t next = 0;
    std::size_t data_frames = 0;
    for (const json& frame : fixture.frames) {
        if (!is_data_frame(frame)) continue;  // remote and error frames are no frame lines
        ++data_frames;
        SCOPED_TRACE("sidecar frame " + frame.at("i").dump());
        ASSERT_LT(next, capture.packets.size());
        const auto& packet = capture.packets[next++];
        const auto& interface = capture.interfaces.at(packet.interface_id);
        EXPECT_EQ(interface.link_type, 227);
        EXPECT_EQ(interface.name, std::to_string(frame.at("channel").get<int>()));
        EXPECT_EQ(packet.timestamp_us, frame.at("t_us").get<std::uint64_t>());
        EXPECT_EQ(test_support::toHex(packet.data), test_support::toHex(expected_packet(frame)));
        EXPECT_EQ(packet.flags, frame.at("dir").get<std::string>() == "rx" ? 1u : 10u);
    }
    EXPECT_EQ(next, capture.packets.size());
    EXPECT_EQ(data_frames, 1899u);
    // One interface per channel, written before its first packet.
    EXPECT_EQ(capture.interfaces.size(), 4u);
    EXPECT_EQ(capture.blocks.substr(0, 3), "SIP");
}

}  // namespace
