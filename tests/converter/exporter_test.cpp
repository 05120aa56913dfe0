// The exporter: output creation, mapping snapshots of its copies, interface
// identity and the LIN writer.
#include <gtest/gtest.h>

#include "pcapng_exporter.h"
#include "pcapng_test_util.h"
#include "test_support.h"

using namespace pcapng_exporter;
using pcapng_test::Packet;
using test_support::TempDir;

namespace {

constexpr uint16_t socketcan = 227;
const uint8_t frame[16] = {0, 0, 1, 0x23, 8};

pcapng_packet_header header(uint32_t flags = 0) {
    pcapng_packet_header h{};
    h.captured_length = h.original_length = sizeof frame;
    h.flags = flags;
    return h;
}

pcapng_packet_interface canInterface(const char* proposed) { return {socketcan, proposed, nullptr, 1000000000}; }

// Writes one CAN packet on `key` through `exporter`, which is taken by value
// as the encoders take it.
void writeCan(PcapngExporter exporter, uint32_t key, uint32_t flags = 0) {
    const std::string proposed = std::to_string(key);
    exporter.write_packet(key, canInterface(proposed.c_str()), header(flags), frame);
}

channel_mapping rename(uint32_t key, const std::string& name) {
    channel_mapping m;
    m.when.chl_id = key;
    m.change.inf_name = name;
    return m;
}

TEST(Exporter, CopiesKeepTheMappingsTheyWereTakenWith) {
    TempDir dir;
    const std::string map = dir.file("map.json");
    test_support::writeFile(map, R"({"version": 1, "mappings": [
        {"when": {"chl_id": 1}, "change": {"inf_name": "FromFile"}}]})");
    PcapngExporter exporter(dir.file("out.pcapng"), map);
    const PcapngExporter before = exporter;
    exporter.append_mapping(rename(1, "Shadowed"));  // behind the file's mapping: never applies
    exporter.append_mapping(rename(2, "Appended"));
    writeCan(before, 2);
    writeCan(exporter, 2);
    writeCan(exporter, 1);
    ASSERT_EQ(exporter.close(), 0);

    const std::vector<Packet> packets = pcapng_test::readPackets(dir.file("out.pcapng"));
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0].name, "2");
    EXPECT_EQ(packets[1].name, "Appended");
    EXPECT_EQ(packets[1].description, "Appended");
    EXPECT_EQ(packets[2].name, "FromFile");
    EXPECT_EQ(before.mappings().size(), 1u);
}

TEST(Exporter, MappedDirectionReplacesOnlyTheDirectionBits) {
    TempDir dir;
    PcapngExporter exporter(dir.file("out.pcapng"), "");
    channel_mapping inbound;
    inbound.change.pkt_dir = direction_inbound;
    exporter.append_mapping(inbound);
    writeCan(exporter, 5, 0x0A);
    ASSERT_EQ(exporter.close(), 0);
    const std::vector<Packet> packets = pcapng_test::readPackets(dir.file("out.pcapng"));
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].flags, 0x09u);
}

TEST(Exporter, InterfacesAreSharedByNameAndLinkType) {
    TempDir dir;
    const std::string path = dir.file("out.pcapng");
    PcapngExporter exporter(path, "");
    exporter.append_mapping(rename(1, "Body"));
    exporter.append_mapping(rename(2, "Body"));
    writeCan(exporter, 1);
    writeCan(exporter, 2);
    frame_header lin;
    lin.channel = 1;
    lin.timestamp_resolution = 1000000000;
    exporter.write_lin(lin, lin_frame{1});
    ASSERT_EQ(exporter.close(), 0);

    const std::vector<Packet> packets = pcapng_test::readPackets(path);
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0].name, "Body");
    EXPECT_EQ(packets[1].name, "Body");
    EXPECT_EQ(packets[2].name, "Body");
    EXPECT_EQ(packets[2].link_type, 212);
    // One description block for both CAN channels, a second for LIN.
    const std::vector<uint8_t> bytes = test_support::readFile(path);
    size_t interfaces = 0;
    for (size_t at = 0; at + 8 <= bytes.size();) {
        uint32_t type, length;
        std::memcpy(&type, &bytes[at], 4);
        std::memcpy(&length, &bytes[at + 4], 4);
        interfaces += type == 1;
        at += length;
    }
    EXPECT_EQ(interfaces, 2u);
}

TEST(Exporter, LinPacketLengthFollowsThePayloadNibble) {
    TempDir dir;
    const std::string path = dir.file("out.pcapng");
    PcapngExporter exporter(path, "");
    frame_header h;
    h.channel = 26;
    h.timestamp_resolution = 100000;
    h.timestamp.seconds = 1600000000;
    h.timestamp.nanoseconds = 123450000;
    exporter.write_lin(h, lin_frame{1, 0, 0, 0, 0x00, 0, 0, 0x08});
    exporter.write_lin(h, lin_frame{1, 0, 0, 0, 0x80, 0x3C, 0xA5, 0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
    exporter.write_lin(h, lin_frame{1, 0, 0, 0, 0x30, 0x05, 0x06, 0, 0xA1, 0xA2, 0xA3, 0xA4});
    // A nibble beyond 8 cannot take more than the frame's 8 data bytes, and
    // the packet then states the 8 it carries; bits 0-3 stay.
    for (uint8_t stated : {0x90, 0xF0, 0xFF})
        exporter.write_lin(h, lin_frame{1, 0, 0, 0, stated, 0x21, 0x22, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(exporter.close(), 0);

    const std::vector<Packet> packets = pcapng_test::readPackets(path);
    ASSERT_EQ(packets.size(), 6u);
    EXPECT_EQ(test_support::toHex(packets[0].data), "0100000000000008");
    EXPECT_EQ(test_support::toHex(packets[1].data), "01000000803ca5001122334455667788");
    EXPECT_EQ(test_support::toHex(packets[2].data), "0100000030050600" "a1a2a3");
    EXPECT_EQ(test_support::toHex(packets[3].data), "0100000080212200" "0102030405060708");
    EXPECT_EQ(test_support::toHex(packets[4].data), "0100000080212200" "0102030405060708");
    EXPECT_EQ(test_support::toHex(packets[5].data), "010000008f212200" "0102030405060708");
    for (const Packet& p : packets) EXPECT_EQ(p.original_length, p.data.size());
    EXPECT_EQ(packets[0].link_type, 212);
    EXPECT_EQ(packets[0].name, "1A");
    EXPECT_EQ(packets[0].resolution, 100000u);
    EXPECT_EQ(packets[0].seconds, 1600000000);
    EXPECT_EQ(packets[0].nanoseconds, 123450000);
}

TEST(Exporter, FaultsOfTheMapFileNameItAndCreateNoOutput) {
    TempDir dir;
    const std::string map = dir.file("map.json");
    const std::string out = dir.file("out.pcapng");
    test_support::writeFile(map, R"({"version": 2, "mappings": []})");
    try {
        PcapngExporter exporter(out, map);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Channel map " + map + ": Invalid mapping version");
    }
    EXPECT_FALSE(test_support::fileExists(out));
}

TEST(Exporter, OutputThatCannotBeCreated) {
    TempDir dir;
    const std::string out = dir.file("missing/out.pcapng");
    try {
        PcapngExporter exporter(out, "");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to open: " + out);
    }
}

}  // namespace
