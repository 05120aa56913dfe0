// The exporter's writers as tshark reads their packets: each as the
// protocol of its link type, with the fields that its bytes state.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "pcapng_exporter.h"
#include "strandel_run.h"
#include "test_support.h"

using namespace pcapng_exporter;
using test_support::TempDir;

namespace {

// Timestamps are the same for every case, and the channel number becomes the interface name tshark
// shows first, such as "3" for channel 3.
frame_header onChannel(uint32_t channel) {
    frame_header h;
    h.channel = channel;
    h.timestamp_resolution = 1000000000;
    h.timestamp.seconds = 1600000000;
    return h;
}

// An Ethernet frame of a local experimental EtherType, which tshark shows
// with its payload as data.
const std::vector<uint8_t> ethernetFrame = {1, 2, 3, 4, 5, 6, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x88, 0xB5,
                                            0xDE, 0xAD, 0xBE, 0xEF};

// One writer case as tshark should see it, named by the exporter member it uses.
struct WriterCase {
    const char* member;
    std::function<void(PcapngExporter&)> write;
    std::vector<std::string> fields;  // shown after the interface name and the protocols
    std::string shown;                // the line tshark shows, values joined by ';'
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.member; }

class ExporterWriter : public ::testing::TestWithParam<WriterCase> {};

// Each case writes a single packet, so tshark must return exactly one line: the interface name,
// the protocol chain, then the case's fields.
TEST_P(ExporterWriter, PacketIsDissectedAsItsLinkType) {
    TempDir dir;
    const std::string path = dir.file("out.pcapng");
    PcapngExporter exporter(path, "");
    GetParam().write(exporter);
    ASSERT_EQ(exporter.close(), 0);
    // The interface name and protocol chain always come first, which is why every expected line
    // starts with the channel and a chain such as "eth:ethertype:data".
    std::vector<std::string> fields = {"frame.interface_name", "frame.protocols"};
    fields.insert(fields.end(), GetParam().fields.begin(), GetParam().fields.end());
    EXPECT_EQ(strandel_test::tsharkFields(path, fields), std::vector<std::string>{GetParam().shown});
}

INSTANTIATE_TEST_SUITE_P(
    Members, ExporterWriter,
    ::testing::Values(
        // A LIN checksum error: the header alone.
        WriterCase{"Frame", [](PcapngExporter& e) { e.write_frame(onChannel(3), 212, {1, 0, 0, 0, 0, 0x3C, 0, 0x08}); },
                   {"lin.frame_id", "lin.errors"}, "3;lin;0x3c;0x08"},
        WriterCase{"Ethernet", [](PcapngExporter& e) { e.write_ethernet(onChannel(1), ethernetFrame); },
                   {"eth.dst", "eth.type", "data.data"}, "1;eth:ethertype:data;01:02:03:04:05:06;0x88b5;deadbeef"},
        WriterCase{"Can",
                   [](PcapngExporter& e) {
                       // ID 0x123 is shown as 291 in decimal, with the extended flag 0 and four
                       // data bytes.
                       canfd_frame f;
                       f.can_id = 0x123;
                       f.len = 4;
                       f.data = {0xDE, 0xAD, 0xBE, 0xEF};
                       e.write_can(onChannel(2), f);
                   },
                   {"can.id", "can.flags.xtd", "can.len", "data.data"}, "2;can:data;291;0;4;deadbeef"},
        WriterCase{"CanFd",
                   [](PcapngExporter& e) {
                       canfd_frame f;
                       // Bit 31 of the ID is the extended flag: tshark shows xtd 1 and the ID
                       // without it, 291. Flags 0x05 show as BRS 1.
                       f.can_id = 0x80000123;
                       f.len = 12;
                       f.flags = 0x05;
                       for (uint8_t i = 0; i < 12; ++i) f.data[i] = static_cast<uint8_t>(i + 1);
                       e.write_can(onChannel(2), f);
                   },
                   {"can.id", "can.flags.xtd", "can.len", "canfd.flags.brs", "data.data"},
                   "2;can:data;291;1;12;1;0102030405060708090a0b0c"},
        WriterCase{"FlexRay",
                   [](PcapngExporter& e) {
                       // A measurement header of 0x81 is shown as channel 1. Two payload words
                       // give the four payload bytes, and header CRC 0x123 is shown as 291.
                       flexray_frame f;
                       f.measurement_header = 0x81;
                       f.indicator = 0x04;
                       f.frame_id = 5;
                       f.payload_length = 2;
                       f.header_crc = 0x123;
                       f.cycle_count = 9;
                       f.payload = {0xAB, 0xCD, 0xEF, 0x01};
                       e.write_flexray(onChannel(4), f);
                   },
                   {"flexray.ch", "flexray.fid", "flexray.pl", "flexray.hcrc", "flexray.cc", "data.data"},
                   "4;flexray:data;1;5;2;291;9;abcdef01"},
        // Unmapped: the interface is written with the name it is given.
        WriterCase{"PacketWithoutChannelKey",
                   [](PcapngExporter& e) {
                       // Both lengths cover the whole frame; the other header fields stay zero.
                       pcapng_packet_header header{};
                       header.captured_length = header.original_length = static_cast<uint32_t>(ethernetFrame.size());
                       char* name = new_str("Raw");
                       EXPECT_EQ(e.write_packet({1, name, nullptr, 1000000000}, header, ethernetFrame.data()), 0);
                       delete[] name;
                   },
                   {"eth.type", "data.data"}, "Raw;eth:ethertype:data;0x88b5;deadbeef"}),
    [](const auto& info) { return std::string(info.param.member); });

}  // namespace
