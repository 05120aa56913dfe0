// FlexRay and Ethernet objects in files of the library's own writer,
// converted by the built program and read back by tshark.
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <zlib.h>

#include "blf/EthernetFrame.h"
#include "blf/EthernetFrameEx.h"
#include "blf/EthernetFrameForwarded.h"
#include "blf/FlexRayData.h"
#include "blf/FlexRaySync.h"
#include "blf/FlexRayV6Message.h"
#include "blf/FlexRayV6StartCycleEvent.h"
#include "blf/FlexRayVFrError.h"
#include "blf/FlexRayVFrReceiveMsg.h"
#include "blf/FlexRayVFrReceiveMsgEx.h"
#include "blf/FlexRayVFrStartCycle.h"
#include "blf/FlexRayVFrStatus.h"
#include "strandel_run.h"
#include "test_support.h"

using namespace blf;
using namespace strandel_test;
using test_support::TempDir;
using test_support::toHex;

namespace {

using Objects = std::vector<std::unique_ptr<ObjectHeaderBase>>;

// Byte i holds i + 1, so the bytes are nonzero and distinct up to 255 and tshark's hex dump shows
// where each byte landed; for n = 12 the dump reads 0102…0c. Lengths past 255 would wrap back to
// 0.
std::vector<uint8_t> counting(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    return bytes;
}

// Channel and timestamp are set before fill runs, so a fill callback can still override them; T
// only needs public channel and timestamp members.
template <class T>
std::unique_ptr<T> make(uint16_t channel, uint64_t timestamp, std::function<void(T&)> fill) {
    auto o = std::make_unique<T>();
    o->channel = channel;
    o->timestamp = timestamp;
    fill(*o);
    return o;
}

// Converts the objects and reads the output back with tshark.
std::vector<std::string> convertAndShow(Objects objects, const std::vector<std::string>& fields,
                                        const std::vector<std::string>& preferences = {},
                                        const std::vector<std::string>& extraArgs = {}) {
    TempDir tmp;
    const std::string input = tmp.file("in.blf");
    writeBlf(input, std::move(objects));
    const std::string output = tmp.file("out.pcapng");
    // Extra arguments such as --channel-map go ahead of the two paths, so the program sees its
    // options before the input and output files.
    std::vector<std::string> args = extraArgs;
    args.push_back(input);
    args.push_back(output);
    const auto r = runStrandel(args);
    // EXPECT rather than ASSERT, so a failed run still reaches tshark and the caller's line
    // comparison shows what was written.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The result has one string per packet, with the requested fields in order and joined by
    // semicolons, as the expected lines show.
    return tsharkFields(output, fields, preferences);
}

void expectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    // The sizes are asserted first so the loop never indexes past either vector; each mismatch is
    // tagged with its packet index.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "packet " << i;
}

Objects flexRayObjects() {
    Objects objects;
    // Twelve data bytes give flexray.pl 6, since the payload length counts 2-byte words; header
    // CRC 0x123 reads back as 291.
    objects.push_back(make<FlexRayData>(1, 100, [](FlexRayData& d) {
        d.frameId = 5;
        d.headerCrc = 0x123;
        const auto bytes = counting(12);
        std::copy(bytes.begin(), bytes.end(), d.data.begin());
    }));
    // Channel 0x1A becomes the interface named 1A. Eleven bytes give pl 5, so an odd byte count is
    // rounded down. Header CRC 0x7FF shows as 2047 and cycle 63 passes through unchanged.
    objects.push_back(make<FlexRaySync>(0x1A, 200, [](FlexRaySync& s) {
        s.frameId = 1;
        s.headerCrc = 0x7FF;
        s.cycle = 63;
        const auto bytes = counting(11);
        std::copy(bytes.begin(), bytes.end(), s.data.begin());
    }));
    // The two event bytes are the whole payload: pl 1, data abcd, and frame id, CRC and cycle all
    // 0.
    objects.push_back(make<FlexRayV6StartCycleEvent>(1, 300, [](FlexRayV6StartCycleEvent& e) { e.data = {0xAB, 0xCD}; }));
    objects.push_back(make<FlexRayV6Message>(1, 400, [](FlexRayV6Message& m) {
        // Both flags show up as flexray.sfi 1 and flexray.stfi 1. The 64 bytes give pl 32, and CRC
        // 0x2AA shows as 682.
        m.frameFlags = FlexRayV6SyncFrame | FlexRayV6StartupFrame;
        m.frameId = 2;
        m.headerCrc = 0x2AA;
        m.cycle = 3;
        const auto bytes = counting(64);
        std::copy(bytes.begin(), bytes.end(), m.data.begin());
    }));
    objects.push_back(make<FlexRayV6Message>(1, 500, [](FlexRayV6Message& m) {
        // With the null-frame flag, nfi reads 0 and the 32-word payload is dumped as 64 zero
        // bytes. Cycle 70 shows as 6, which is 70 mod 64. Frame id 0x123 shows as 291.
        m.frameFlags = FlexRayV6NullFrame | FlexRayV6PayloadPreamble;
        m.frameId = 0x123;
        m.cycle = 70;
    }));
    objects.push_back(make<FlexRayVFrError>(2, 600, [](FlexRayVFrError& e) {
        // Channel B gives flexray.ch 1, and the error object shows cod_err 1 with cycle 9 and no
        // data.
        e.channelMask = FlexRayChannelB;
        e.cycle = 9;
    }));
    objects.push_back(make<FlexRayVFrStatus>(2, 700, [](FlexRayVFrStatus& s) {
        // A status object is not a frame: tshark reports type 0x02 and leaves every frame field
        // empty, showing only the channel and one data byte.
        s.channelMask = FlexRayChannelB;
        s.statusType = 5;
        s.statusData = {0x1234, 0};
    }));
    objects.push_back(make<FlexRayVFrStartCycle>(2, 800, [](FlexRayVFrStartCycle& s) {
        s.channelMask = FlexRayChannelA;
        s.cycle = 5;
        const auto bytes = counting(12);
        std::copy(bytes.begin(), bytes.end(), s.data.begin());
    }));
    objects.push_back(make<FlexRayVFrReceiveMsg>(2, 900, [](FlexRayVFrReceiveMsg& m) {
        // With both channels set, the line shows ch 1 and hcrc 682, which is channel B's CRC; the
        // frame-error flag sets fcrc_err. The 254 bytes give pl 127.
        m.channelMask = FlexRayChannelAB;
        m.headerCrcA = 0x111;
        m.headerCrcB = 0x2AA;
        m.frameId = 0x10;
        m.cycle = 1;
        m.frameFlags = FlexRayVFrFrameError;
        const auto bytes = counting(254);
        std::copy(bytes.begin(), bytes.end(), m.data.begin());
    }));
    objects.push_back(make<FlexRayVFrReceiveMsgEx>(3, 1000, [](FlexRayVFrReceiveMsgEx& m) {
        // Channel B with CRC 0x155 shows as hcrc 341; the preamble flag gives ppi 1, and 8 bytes
        // give pl 4.
        m.channelMask = FlexRayChannelB;
        m.headerCrcB = 0x155;
        m.frameId = 9;
        m.cycle = 3;
        m.frameFlags = FlexRayVFrPayloadPreamble;
        m.data = counting(8);
    }));
    objects.push_back(make<FlexRayVFrReceiveMsgEx>(3, 1100, [](FlexRayVFrReceiveMsgEx& m) {
        // A null frame on channel A with no data: nfi 0, pl 0, and CRC and cycle both 0.
        m.channelMask = FlexRayChannelA;
        m.frameId = 9;
        m.frameFlags = FlexRayVFrNullFrame;
    }));
    return objects;
}

TEST(FlexRay, EveryClassAsTsharkReadsIt) {
    const std::vector<std::string> fields = {
        "frame.interface_name", "frame.packet_flags_direction", "flexray.ch", "flexray.ti", "flexray.fcrc_err",
        "flexray.cod_err", "flexray.ppi", "flexray.nfi", "flexray.sfi", "flexray.stfi", "flexray.fid", "flexray.pl",
        "flexray.hcrc", "flexray.cc", "flexray.sl", "data.data"};
    // No direction anywhere; the null frame indicator is shown as its raw
    // bit, 1 for a frame that carries data.
    const std::string zeros64(128, '0');
    expectLines(convertAndShow(flexRayObjects(), fields),
                {"1;;0;0x01;0;0;0;1;0;0;5;6;291;0;;" + toHex(counting(12)),
                 "1A;;0;0x01;0;0;0;1;1;0;1;5;2047;63;;" + toHex(counting(11)),
                 "1;;0;0x01;0;0;0;1;0;0;0;1;0;0;;abcd",
                 "1;;0;0x01;0;0;0;1;1;1;2;32;682;3;;" + toHex(counting(64)),
                 "1;;0;0x01;0;0;1;0;0;0;291;32;0;6;;" + zeros64,
                 "2;;1;0x01;0;1;0;1;0;0;0;0;0;9;;",
                 "2;;1;0x02;;;;;;;;;;;52;",
                 "2;;0;0x01;0;0;0;1;0;0;0;6;0;5;;" + toHex(counting(12)),
                 "2;;1;0x01;1;0;0;1;0;0;16;127;682;1;;" + toHex(counting(254)),
                 "3;;1;0x01;0;0;1;1;0;0;9;4;341;3;;" + toHex(counting(8)),
                 "3;;0;0x01;0;0;0;0;0;0;9;0;0;0;;"});
}

// A 60-byte IPv4 frame whose four payload bytes tshark shows as data; the
// IP total length lets tshark see where the frame ends and a check sequence
// begins.
std::vector<uint8_t> ipv4Frame() {
    // The IP total length 0x0018 (24) plus the 14-byte Ethernet header ends the packet at byte 38.
    // Everything after that is padding, which tshark does not count as payload.
    std::vector<uint8_t> frame = {0x02, 0, 0, 0, 0, 0x01, 0x02, 0, 0, 0, 0, 0x02, 0x08, 0x00,
                                  0x45, 0x00, 0x00, 0x18, 0, 0, 0, 0, 0x40, 0xFD, 0, 0,
                                  10, 0, 0, 1, 10, 0, 0, 2, 1, 2, 3, 4};
    // Zero-padding to 60 bytes fills the frame out to Ethernet's minimum size before a check
    // sequence; frame.len is 64 when a checksum is appended and 60 when none is.
    frame.resize(60);
    return frame;
}

uint32_t frameCheckSequence(const std::vector<uint8_t>& frame) {
    // zlib's crc32 seeded with 0 is the standard CRC-32 over all 60 bytes; with eth.check_fcs
    // enabled, tshark reports this value as good.
    return static_cast<uint32_t>(crc32(0, frame.data(), static_cast<uInt>(frame.size())));
}

std::unique_ptr<EthernetFrame> ethernetFrame(uint16_t tpid, uint16_t tci, uint16_t direction) {
    // The frame is assembled from its fields: 6 + 6 + 2 + 4 payload bytes give frame.len 18, and a
    // nonzero tpid adds a 4-byte tag for 22.
    return make<EthernetFrame>(1, 100, [=](EthernetFrame& f) {
        f.destinationAddress = {1, 2, 3, 4, 5, 6};
        f.sourceAddress = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
        f.tpid = tpid;
        f.tci = tci;
        f.etherType = 0x88B5;
        f.direction = direction;
        f.payload = counting(4);
    });
}

template <class T>
std::unique_ptr<T> wholeFrame(uint16_t hardwareChannel, uint16_t channel, uint16_t direction,
                              std::vector<uint8_t> data, std::optional<uint32_t> checksum) {
    // Capturing by reference is sound because make runs fill before it returns, while data is
    // still alive.
    return make<T>(channel, 200, [&](T& f) {
        f.hardwareChannel = hardwareChannel;
        f.direction = direction;
        f.frameData = data;
        // Without a checksum the flag stays 0 and the field holds a filler value; such frames read
        // back with no status and 60 bytes rather than 64.
        f.flags = checksum ? EthernetFlagFrameChecksum : 0;
        f.frameChecksum = checksum.value_or(0xDEADBEEF);
    });
}

Objects ethernetObjects() {
    const std::vector<uint8_t> ip = ipv4Frame();
    const uint32_t fcs = frameCheckSequence(ip);
    Objects objects;
    objects.push_back(ethernetFrame(0, 0, EthernetDirectionRx));
    objects.push_back(ethernetFrame(0x8100, 0x2064, EthernetDirectionTx));  // priority 1, VLAN 100
    // Direction 2 is neither Rx nor Tx, and the packet comes out with an empty direction.
    objects.push_back(ethernetFrame(0, 0, 2));
    // The key is hardware channel × 100000 + channel: 2 and 1 give 200001, named 30D41.
    objects.push_back(wholeFrame<EthernetFrameEx>(2, 1, EthernetDirectionRx, ip, fcs));
    // Flipping the lowest bit turns the status to 0, bad.
    objects.push_back(wholeFrame<EthernetFrameEx>(2, 1, EthernetDirectionRx, ip, fcs ^ 1));
    objects.push_back(wholeFrame<EthernetFrameForwarded>(1, 2, EthernetDirectionTx, ip, fcs));
    // Hardware channel 0 leaves the key equal to the channel, so this frame shows as interface 1.
    objects.push_back(wholeFrame<EthernetFrameEx>(0, 1, EthernetDirectionRx, ip, std::nullopt));
    // All three 16-bit fields at their maximum: the key wraps to 869F795F, direction 0xFFFF shows
    // none, and the 15 bytes are header plus one payload byte, aa.
    objects.push_back(wholeFrame<EthernetFrameEx>(65535, 65535, 0xFFFF, {1, 2, 3, 4, 5, 6, 0x0A, 0x0B, 0x0C, 0x0D,
                                                                         0x0E, 0x0F, 0x88, 0xB5, 0xAA}, std::nullopt));
    // Empty frame data still gives a packet, with frame.len 0 and every Ethernet field empty.
    objects.push_back(wholeFrame<EthernetFrameEx>(0, 1, EthernetDirectionRx, {}, std::nullopt));
    return objects;
}

TEST(Ethernet, EveryClassAsTsharkReadsIt) {
    const std::vector<std::string> fields = {"frame.interface_name", "frame.packet_flags_direction", "frame.len",
                                             "eth.dst", "eth.src", "eth.type", "vlan.id", "vlan.etype",
                                             "eth.fcs.status", "data.data"};
    const std::string addresses = "01:02:03:04:05:06;0a:0b:0c:0d:0e:0f;";
    const std::string ip = "02:00:00:00:00:01;02:00:00:00:00:02;0x0800;;;";
    // Checksum status 1 is good, 0 bad. Unmapped interfaces are named by
    // their key in hexadecimal: 200001, 100002, 6,553,565,535 modulo 2^32.
    expectLines(convertAndShow(ethernetObjects(), fields, {"eth.check_fcs:TRUE"}),
                {"1;0x00000001;18;" + addresses + "0x88b5;;;;01020304",
                 "1;0x00000002;22;" + addresses + "0x8100;100;0x88b5;;01020304",
                 "1;;18;" + addresses + "0x88b5;;;;01020304",
                 "30D41;0x00000001;64;" + ip + "1;01020304",
                 "30D41;0x00000001;64;" + ip + "0;01020304",
                 "186A2;0x00000002;64;" + ip + "1;01020304",
                 "1;0x00000001;60;" + ip + ";01020304",
                 "869F795F;;15;" + addresses + "0x88b5;;;;aa",
                 "1;0x00000001;0;;;;;;;"});
}

// The mapping rules see the hardware-qualified key as the channel and its
// decimal text as the proposed name.
TEST(Ethernet, ChannelMapMatchesHardwareQualifiedKeys) {
    TempDir tmp;
    const std::string map = tmp.file("map.json");
    // The first rule matches both hardware-qualified frames on key 200001 and forces Tx even
    // though they were received. The second matches the forwarded frame by its decimal text and
    // clears its direction. Frames with no hardware channel and the wrapped key keep their names.
    test_support::writeFile(map, R"({
        "version": 1,
        "mappings": [
            {"when": {"chl_id": 200001}, "change": {"inf_name": "Backbone", "pkt_dir": "Tx"}},
            {"when": {"inf_name": "100002"}, "change": {"inf_name": "Gateway", "pkt_dir": "undefined"}}
        ]})");
    expectLines(convertAndShow(ethernetObjects(), {"frame.interface_name", "frame.packet_flags_direction"}, {},
                               {"--channel-map", map}),
                {"1;0x00000001", "1;0x00000002", "1;", "Backbone;0x00000002", "Backbone;0x00000002", "Gateway;",
                 "1;0x00000001", "869F795F;", "1;0x00000001"});
}

}  // namespace
