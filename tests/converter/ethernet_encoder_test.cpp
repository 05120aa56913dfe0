// Ethernet frame objects through the dispatch and their encoders into
// packets of link type 1, read back byte for byte.
#include <gtest/gtest.h>

#include "blf/EthernetFrame.h"
#include "blf/EthernetFrameEx.h"
#include "blf/EthernetFrameForwarded.h"
#include "converted_packets.h"

using namespace blf;
using namespace converter_test;
using test_support::toHex;

namespace {

class EthernetPacket : public ::testing::TestWithParam<PacketCase> {};

// Every case must give exactly one packet of link type 1 with nanosecond resolution. Its original
// length must equal the bytes written, not any length the object states.
TEST_P(EthernetPacket, HoldsTheObjectsFrame) {
    const auto packets = convert({GetParam().make()});
    ASSERT_EQ(packets.size(), 1u);
    const auto& p = packets[0];
    EXPECT_EQ(toHex(p.data), GetParam().packet);
    EXPECT_EQ(p.original_length, p.data.size());
    EXPECT_EQ(p.link_type, 1);
    EXPECT_EQ(p.name, GetParam().interface);
    EXPECT_EQ(p.flags, GetParam().flags);
    EXPECT_EQ(p.resolution, 1000000000u);
}

// Destination then source address, in the order frame() sets them.
const std::string addresses = "0102030405060a0b0c0d0e0f";

// Frames are on channel 1 with no hardware channel, so the key and the unmapped interface name are
// both "1". The payload follows the tag, if any, and EtherType 0x0800. The reserved field is set
// to all ones, yet it never shows in the expected packets.
std::shared_ptr<EthernetFrame> frame(uint16_t tpid, uint16_t tci, uint16_t direction,
                                     std::vector<uint8_t> payload = {0x45, 0x00}) {
    return object<EthernetFrame>(1, [=](EthernetFrame& f) {
        f.destinationAddress = {1, 2, 3, 4, 5, 6};
        f.sourceAddress = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
        f.tpid = tpid;
        f.tci = tci;
        f.direction = direction;
        f.etherType = 0x0800;
        f.payload = payload;
        f.reserved = ~0ull;
    });
}

// frameData goes out as the whole packet. When the checksum flag is set, 0x1234 is appended as the
// four bytes 34 12 00 00.
template <class T>
std::shared_ptr<T> frameEx(uint16_t hardwareChannel, uint16_t channel, std::vector<uint8_t> data, uint16_t flags,
                           uint16_t direction = EthernetDirectionRx) {
    return object<T>(channel, [=](T& f) {
        f.hardwareChannel = hardwareChannel;
        f.frameData = data;
        f.flags = flags;
        f.frameChecksum = 0x1234;
        f.direction = direction;
    });
}

// The expected flags are 1 for EthernetDirectionRx and 2 for EthernetDirectionTx. Other direction
// values (2, 7, 0xFFFF) give 0. Unmapped names are the key in hexadecimal: hardware channel 2 on
// channel 1 is 200001, or "30D41". Flags 0xFFF7 leave out the checksum, as their expected packet
// shows.
INSTANTIATE_TEST_SUITE_P(
    Classes, EthernetPacket,
    ::testing::Values(
        PacketCase{"Untagged", [] { return frame(0, 0, EthernetDirectionRx); }, addresses + "08004500", "1", 1},
        PacketCase{"Tagged", [] { return frame(0x8100, 0x0064, EthernetDirectionTx); },
                   addresses + "81000064" "08004500", "1", 2},
        // A tag control word without a tag protocol identifier is no tag.
        PacketCase{"TciWithoutTpid", [] { return frame(0, 0x0064, 2); }, addresses + "08004500", "1", 0},
        PacketCase{"EmptyPayload", [] { return frame(0, 0, 0xFFFF, {}); }, addresses + "0800", "1", 0},
        PacketCase{"EmptyPayloadTagged", [] { return frame(0x88A8, 0xF00D, EthernetDirectionRx, {}); },
                   addresses + "88a8f00d0800", "1", 1},
        // The stated length is not trusted: only the bytes there go out.
        PacketCase{"PayloadLengthBeyondData",
                   [] {
                       // 0xFFFF is stated, but the expected packet carries only the two payload
                       // bytes present.
                       auto f = frame(0, 0, EthernetDirectionRx);
                       f->payloadLength = 0xFFFF;
                       return f;
                   },
                   addresses + "08004500", "1", 1},
        // More than an object can state is cut at 65535 payload bytes.
        PacketCase{"PayloadBeyondAnObject", [] { return frame(0, 0, EthernetDirectionRx, counting(70000)); },
                   addresses + "0800" + countingHex(0xFFFF), "1", 1},
        PacketCase{"ExWithChecksum", [] { return frameEx<EthernetFrameEx>(2, 1, counting(60), EthernetFlagFrameChecksum); },
                   countingHex(60) + "34120000", "30D41", 1},
        PacketCase{"ExWithoutChecksum", [] { return frameEx<EthernetFrameEx>(2, 1, counting(60), 0xFFF7); },
                   countingHex(60), "30D41", 1},
        PacketCase{"ExFrameLengthBeyondData",
                   [] {
                       // A stated frame length of 5000 does not stretch the 10 bytes given. With
                       // hardware channel 0, the key is the channel, 1.
                       auto f = frameEx<EthernetFrameEx>(0, 1, counting(10), 0, EthernetDirectionTx);
                       f->frameLength = 5000;
                       return f;
                   },
                   countingHex(10), "1", 2},
        PacketCase{"ExBeyondAnObject",
                   [] { return frameEx<EthernetFrameEx>(0, 1, counting(70000), EthernetFlagFrameChecksum); },
                   countingHex(0xFFFF) + "34120000", "1", 1},
        PacketCase{"ExEmpty", [] { return frameEx<EthernetFrameEx>(0, 1, {}, 0); }, "", "1", 1},
        PacketCase{"ExChecksumOnly", [] { return frameEx<EthernetFrameEx>(0, 1, {}, EthernetFlagFrameChecksum, 7); },
                   "34120000", "1", 0},
        // 65535 × 100,000 + 65535 modulo 2^32.
        PacketCase{"ExLargestKey", [] { return frameEx<EthernetFrameEx>(65535, 65535, counting(14), 0); },
                   countingHex(14), "869F795F", 1},
        PacketCase{"Forwarded",
                   [] {
                       // Hardware channel 1 on channel 2 gives key 100002, or "186A2" in
                       // hexadecimal.
                       return frameEx<EthernetFrameForwarded>(1, 2, counting(60), EthernetFlagFrameChecksum,
                                                              EthernetDirectionTx);
                   },
                   countingHex(60) + "34120000", "186A2", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty frame is a packet of length 0 like any other, down to the pcapng
// library, which takes an absent data pointer for it.
TEST(EthernetEncoders, EmptyFramesAreWrittenAsEmptyPackets) {
    // One empty frame through the encoder and one packet written directly with a null data pointer
    // and a zeroed header.
    test_support::TempDir dir;
    const std::string path = dir.file("out.pcapng");
    pcapng_exporter::PcapngExporter exporter(path, "");
    // Captured so the test can require that neither write prints anything to stderr.
    testing::internal::CaptureStderr();
    strandel::convert_object(exporter, frameEx<EthernetFrameForwarded>(0, 3, {}, 0).get(), 0);
    // Link type 1, name "3", no description and nanosecond resolution, the same interface that key
    // 3 gets from the encoder.
    pcapng_packet_interface interface{1, "3", nullptr, 1000000000};
    pcapng_packet_header header{};
    exporter.write_packet(3, interface, header, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(exporter.close(), 0);

    const auto packets = pcapng_test::readPackets(path);
    ASSERT_EQ(packets.size(), 2u);
    // Both packets must share key 3's interface and carry no bytes.
    for (const auto& p : packets) {
        EXPECT_TRUE(p.data.empty());
        EXPECT_EQ(p.original_length, 0u);
        EXPECT_EQ(p.name, "3");
    }
}

}  // namespace
