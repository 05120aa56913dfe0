// The exporter: output creation, mapping snapshots of its copies, interface
// identity, the typed writers and the unmapped packet writer.
#include <functional>
#include <random>
#include <gtest/gtest.h>
#include <unistd.h>

#include "pcapng_exporter.h"
#include "pcapng_test_util.h"
#include "test_support.h"

using namespace pcapng_exporter;
using pcapng_test::Packet;
using test_support::TempDir;

namespace {

// SocketCAN link type, used for every CAN interface these tests propose; the typed CAN writer
// produces the same value.
constexpr uint16_t socketcan = 227;
// Sixteen bytes in the SocketCAN layout the CAN writer also produces: a big-endian ID of 0x123 in
// bytes 0-3, a length of 8 in byte 4, then eight zero data bytes. The remaining elements are
// zero-initialised.
const uint8_t frame[16] = {0, 0, 1, 0x23, 8};

// Captured and original length both cover the whole 16-byte frame, so the packet is written
// untruncated; only the flags vary between tests.
pcapng_packet_header header(uint32_t flags = 0) {
    pcapng_packet_header h{};
    h.captured_length = h.original_length = sizeof frame;
    h.flags = flags;
    return h;
}

// Link type 227, the proposed name, no description (an unmapped packet written with it has no
// description option) and a resolution of 1000000000 ticks per second.
pcapng_packet_interface canInterface(const char* proposed) { return {socketcan, proposed, nullptr, 1000000000}; }

// Writes one CAN packet on `key` through `exporter`, which is taken by value
// as the encoders take it.
void writeCan(PcapngExporter exporter, uint32_t key, uint32_t flags = 0) {
    // The proposed name is the key in decimal. A packet no mapping renames keeps it, as with key 2
    // coming out as "2".
    const std::string proposed = std::to_string(key);
    exporter.write_packet(key, canInterface(proposed.c_str()), header(flags), frame);
}

// A mapping that matches only packets whose channel key equals `key` and changes their interface
// name.
channel_mapping rename(uint32_t key, const std::string& name) {
    channel_mapping m;
    m.when.chl_id = key;
    m.change.inf_name = name;
    return m;
}

// A copy of the exporter holds the mappings present when it was copied. Later appends reach only
// the original, yet every copy writes into the same output.
TEST(Exporter, CopiesKeepTheMappingsTheyWereTakenWith) {
    TempDir dir;
    const std::string map = dir.file("map.json");
    test_support::writeFile(map, R"({"version": 1, "mappings": [
        {"when": {"chl_id": 1}, "change": {"inf_name": "FromFile"}}]})");
    PcapngExporter exporter(dir.file("out.pcapng"), map);
    // Copied after the file's single mapping is loaded and before either append, so `before` holds
    // exactly one mapping.
    const PcapngExporter before = exporter;
    exporter.append_mapping(rename(1, "Shadowed"));  // behind the file's mapping: never applies
    exporter.append_mapping(rename(2, "Appended"));
    // `before` finds no mapping for key 2, so the packet keeps its proposed name "2". The same key
    // through `exporter` matches the appended rename.
    writeCan(before, 2);
    writeCan(exporter, 2);
    writeCan(exporter, 1);
    ASSERT_EQ(exporter.close(), 0);

    const std::vector<Packet> packets = pcapng_test::readPackets(dir.file("out.pcapng"));
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0].name, "2");
    EXPECT_EQ(packets[1].name, "Appended");
    // A renamed interface also gets the new name as its description.
    EXPECT_EQ(packets[1].description, "Appended");
    EXPECT_EQ(packets[2].name, "FromFile");
    // Appending to the original after the copy left the copy's list at its one file mapping.
    EXPECT_EQ(before.mappings().size(), 1u);
}

// A mapping with an empty `when` matches every key; here it changes only the packet direction.
TEST(Exporter, MappedDirectionReplacesOnlyTheDirectionBits) {
    TempDir dir;
    PcapngExporter exporter(dir.file("out.pcapng"), "");
    channel_mapping inbound;
    inbound.change.pkt_dir = direction_inbound;
    exporter.append_mapping(inbound);
    // 0x0A is binary 1010: direction bits 0-1 hold 2 and the upper bits hold 8.
    writeCan(exporter, 5, 0x0A);
    ASSERT_EQ(exporter.close(), 0);
    const std::vector<Packet> packets = pcapng_test::readPackets(dir.file("out.pcapng"));
    ASSERT_EQ(packets.size(), 1u);
    // Only the low two bits are replaced by the inbound value 1; the 8 stays, giving 0x08 | 0x01 =
    // 0x09.
    EXPECT_EQ(packets[0].flags, 0x09u);
}

// Two CAN keys renamed to the same name share one interface. A LIN packet with that name still
// needs its own interface, because its link type differs.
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
    // Channel 1 of the LIN writer is matched by the `chl_id` 1 mapping, so the LIN packet is named
    // "Body" as well.
    exporter.write_lin(lin, lin_frame{1});
    ASSERT_EQ(exporter.close(), 0);

    const std::vector<Packet> packets = pcapng_test::readPackets(path);
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0].name, "Body");
    EXPECT_EQ(packets[1].name, "Body");
    EXPECT_EQ(packets[2].name, "Body");
    // 212 is the link type the LIN writer gives its packets.
    EXPECT_EQ(packets[2].link_type, 212);
    // One description block for both CAN channels, a second for LIN.
    const std::vector<uint8_t> bytes = test_support::readFile(path);
    size_t interfaces = 0;
    // Walks the pcapng blocks: each starts with a 32-bit type and a 32-bit total length. Type 1 is
    // an Interface Description Block, so the sum counts interfaces.
    for (size_t at = 0; at + 8 <= bytes.size();) {
        uint32_t type, length;
        std::memcpy(&type, &bytes[at], 4);
        std::memcpy(&length, &bytes[at + 4], 4);
        interfaces += type == 1;
        at += length;
    }
    EXPECT_EQ(interfaces, 2u);
}

// Bits 4-7 of byte 4 state how many data bytes follow the 8-byte header, and the packet carries
// exactly that many.
TEST(Exporter, LinPacketLengthFollowsThePayloadNibble) {
    TempDir dir;
    const std::string path = dir.file("out.pcapng");
    PcapngExporter exporter(path, "");
    frame_header h;
    h.channel = 26;
    h.timestamp_resolution = 100000;
    h.timestamp.seconds = 1600000000;
    h.timestamp.nanoseconds = 123450000;
    // Nibble 0 carries no data bytes, so the packet is just the 8 header bytes.
    exporter.write_lin(h, lin_frame{1, 0, 0, 0, 0x00, 0, 0, 0x08});
    exporter.write_lin(h, lin_frame{1, 0, 0, 0, 0x80, 0x3C, 0xA5, 0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
    // Nibble 3 carries three data bytes (a1a2a3). The fourth data byte in the frame, a4, is
    // dropped.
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
    // 0xFF becomes 0x8F: the high nibble is capped to 8 and the low nibble 0xF is kept. 0x90 and
    // 0xF0 both become 0x80.
    EXPECT_EQ(test_support::toHex(packets[5].data), "010000008f212200" "0102030405060708");
    for (const Packet& p : packets) EXPECT_EQ(p.original_length, p.data.size());
    EXPECT_EQ(packets[0].link_type, 212);
    // Channel 26 is named by its hexadecimal form, 1A.
    EXPECT_EQ(packets[0].name, "1A");
    EXPECT_EQ(packets[0].resolution, 100000u);
    EXPECT_EQ(packets[0].seconds, 1600000000);
    EXPECT_EQ(packets[0].nanoseconds, 123450000);
}

// The typed writers fill everything but the bytes from the frame header.
frame_header typedHeader() {
    frame_header h;
    h.channel = 26;
    h.timestamp_resolution = 100000;
    h.timestamp.seconds = 1600000000;
    h.timestamp.nanoseconds = 123450000;
    h.comment = "typed";
    h.flags = 0x0A;
    h.queue = 3;
    return h;
}

// Data bytes count up from 1 across the whole data array, so a check against countingHex shows
// exactly how many bytes were written.
canfd_frame canFrame(uint32_t id, uint8_t len, uint8_t flags) {
    canfd_frame f;
    f.can_id = id;
    f.len = len;
    f.flags = flags;
    for (size_t i = 0; i < f.data.size(); ++i) f.data[i] = static_cast<uint8_t>(i + 1);
    return f;
}

// The measurement header 0x81 and error flags 0x10 appear unchanged as the packet's first two
// bytes in every FlexRay case. Payload bytes count up from 1, as in canFrame.
flexray_frame flexRayFrame(uint8_t indicator, uint16_t frameId, uint8_t words, uint16_t crc, uint8_t cycle) {
    flexray_frame f;
    f.measurement_header = 0x81;
    f.error_flags = 0x10;
    f.indicator = indicator;
    f.frame_id = frameId;
    f.payload_length = words;
    f.header_crc = crc;
    f.cycle_count = cycle;
    for (size_t i = 0; i < f.payload.size(); ++i) f.payload[i] = static_cast<uint8_t>(i + 1);
    return f;
}

// Hex of the bytes 1, 2, ..., n, matching the payloads that canFrame and flexRayFrame fill.
std::string countingHex(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    return test_support::toHex(bytes);
}

// One typed-writer case: a display name, the write it makes, the link type expected on the packet,
// and the packet bytes in hex.
struct TypedCase {
    const char* name;
    std::function<void(PcapngExporter&)> write;
    uint16_t link_type;
    std::string packet;  // hex
};

// Makes gtest print a case by its name rather than dumping the struct's bytes.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedWriter : public ::testing::TestWithParam<TypedCase> {};

// Written at once, and through a recording copy whose recording the
// exporter writes afterwards: the same packet either way.
TEST_P(TypedWriter, WritesItsPacketWithTheFrameHeader) {
    // Each case runs twice, once per path, each with a fresh output, so the two results can be
    // compared.
    for (const bool recorded : {false, true}) {
        SCOPED_TRACE(recorded ? "recorded" : "at once");
        TempDir dir;
        const std::string path = dir.file("out.pcapng");
        PcapngExporter exporter(path, "");
        if (recorded) {
            packet_recording recording;
            // The copy writes into `recording` instead of the output. The output receives the
            // packet only when `write_recorded` replays it.
            PcapngExporter copy = exporter.recording_into(recording);
            GetParam().write(copy);
            exporter.write_recorded(recording);
        } else {
            GetParam().write(exporter);
        }
        ASSERT_EQ(exporter.close(), 0);
        const std::vector<Packet> packets = pcapng_test::readPackets(path);
        ASSERT_EQ(packets.size(), 1u);
        const Packet& p = packets[0];
        EXPECT_EQ(test_support::toHex(p.data), GetParam().packet);
        EXPECT_EQ(p.original_length, p.data.size());
        EXPECT_EQ(p.link_type, GetParam().link_type);
        EXPECT_EQ(p.name, "1A");
        EXPECT_EQ(p.description, "1A");
        EXPECT_EQ(p.resolution, 100000u);
        EXPECT_EQ(p.seconds, 1600000000);
        EXPECT_EQ(p.nanoseconds, 123450000);
        EXPECT_EQ(p.comment, "typed");
        EXPECT_EQ(p.flags, 0x0Au);
        EXPECT_EQ(p.dropcount, 0u);
        EXPECT_EQ(p.queue, 3u);
    }
}

// CAN packets: big-endian ID, length byte, flags byte, two reserved bytes, then the data. For
// example, 0x123 with length 12 and flags 5 gives 00000123 0c 05, followed by the reserved bytes.
// A length of 200 is stated as 0x40 = 64 and carries 64 bytes.
INSTANTIATE_TEST_SUITE_P(
    Members, TypedWriter,
    ::testing::Values(
        TypedCase{"FrameOfAnyLinkType",
                  [](PcapngExporter& e) { e.write_frame(typedHeader(), 212, {1, 0, 0, 0, 0, 0, 0, 8}); }, 212,
                  "0100000000000008"},
        TypedCase{"EmptyFrame", [](PcapngExporter& e) { e.write_frame(typedHeader(), 147, {}); }, 147, ""},
        TypedCase{"Ethernet",
                  [](PcapngExporter& e) {
                      // Ethernet bytes go into the packet exactly as given; the spaces are only
                      // grouping in the hex string.
                      e.write_ethernet(typedHeader(), test_support::fromHex("010203040506 0a0b0c0d0e0f 0800 4500"));
                  },
                  1, "0102030405060a0b0c0d0e0f08004500"},
        TypedCase{"Can", [](PcapngExporter& e) { e.write_can(typedHeader(), canFrame(0x80000123, 8, 0)); }, 227,
                  "8000012308000000" + countingHex(8)},
        TypedCase{"CanFdWithReservedBytes",
                  [](PcapngExporter& e) {
                      canfd_frame f = canFrame(0x123, 12, 0x05);
                      f.reserved = {0xAA, 0xBB};
                      // Reserved bytes set on the frame are written as they are, rather than
                      // zeroed.
                      e.write_can(typedHeader(), f);
                  },
                  227, "000001230c05aabb" + countingHex(12)},
        TypedCase{"CanHeaderOnly", [](PcapngExporter& e) { e.write_can(typedHeader(), canFrame(0x20000000, 0, 0)); },
                  227, "2000000000000000"},
        // A length beyond the record's 64 data bytes is cut, and stated cut.
        TypedCase{"CanLengthBeyondTheRecord",
                  [](PcapngExporter& e) { e.write_can(typedHeader(), canFrame(0x123, 200, 0x04)); }, 227,
                  "0000012340040000" + countingHex(64)},
        TypedCase{"FlexRay",
                  [](PcapngExporter& e) { e.write_flexray(typedHeader(), flexRayFrame(0x04, 5, 6, 0x123, 0)); }, 210,
                  "8110" "2005" "0c48c0" + countingHex(12)},
        TypedCase{"FlexRayNoPayload",
                  [](PcapngExporter& e) { e.write_flexray(typedHeader(), flexRayFrame(0x06, 1, 0, 0x7FF, 63)); }, 210,
                  "8110" "3001" "01ffff"},
        // Each field is cut to its width instead of spilling into the next;
        // the payload to the 127 words the header can state.
        TypedCase{"FlexRayFieldsBeyondTheirWidths",
                  [](PcapngExporter& e) {
                      // Indicator 0x24 and ID 0x805 keep their low 5 and 11 bits: 0x04 << 11 | 5 =
                      // 0x2005. 200 words becomes 127 (0x7F << 17 = 0xFE0000), CRC 0x923 becomes
                      // 0x123 (<< 6 = 0x48C0), and cycle 70 becomes 6, giving fe48c6 and 254
                      // payload bytes.
                      e.write_flexray(typedHeader(), flexRayFrame(0x24, 0x805, 200, 0x923, 70));
                  },
                  210, "8110" "2005" "fe48c6" + countingHex(254)}),
    [](const auto& info) { return std::string(info.param.name); });

// Writing without a channel key bypasses every mapping, even one that matches all keys.
TEST(Exporter, UnmappedPacketsKeepTheirInterfaceAndFlags) {
    TempDir dir;
    const std::string path = dir.file("out.pcapng");
    PcapngExporter exporter(path, "");
    channel_mapping everything;
    everything.change.inf_name = "Mapped";
    everything.change.pkt_dir = direction_inbound;
    exporter.append_mapping(everything);
    // The name is handed over as a heap string made by new_str and freed with delete[] once the
    // write returns.
    char* name = new_str("Raw");
    EXPECT_EQ(exporter.write_packet({socketcan, name, nullptr, 1000000000}, header(0x0A), frame), 0);
    delete[] name;
    // The same bytes and flags through the keyed path: the match-all mapping renames the interface
    // and turns direction 2 into 1.
    writeCan(exporter, 1, 0x0A);  // the same packet, mapped
    ASSERT_EQ(exporter.close(), 0);

    const std::vector<Packet> packets = pcapng_test::readPackets(path);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].name, "Raw");
    EXPECT_FALSE(packets[0].has_description);
    EXPECT_EQ(packets[0].flags, 0x0Au);
    EXPECT_EQ(packets[1].name, "Mapped");
    EXPECT_EQ(packets[1].flags, 0x09u);
}

// Null packet bytes are passed straight through: the status code and the library's stderr message
// come back unchanged.
TEST(Exporter, UnmappedPacketReturnsTheLibrarysResult) {
    TempDir dir;
    PcapngExporter exporter(dir.file("out.pcapng"), "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(exporter.write_packet(canInterface("1"), header(), nullptr), -3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "NULL pointer ERROR at pcapng_ext::pcapng_write_packet::452\n");
    exporter.close();
}

// The embedded NUL case shows that new_str copies by the string's size, not up to the first NUL,
// and then adds its own terminator.
TEST(NewStr, CopiesEveryByteAndEndsWithNul) {
    for (const std::string& text : {std::string(), std::string("Body"), std::string("a\0b", 3)}) {
        char* copy = new_str(text);
        EXPECT_EQ(std::string(copy, text.size()), text);
        EXPECT_EQ(copy[text.size()], '\0');
        delete[] copy;
    }
}

// The map file is read before the output is opened: a bad version throws with the map's path in
// the message, and no output file exists afterwards.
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
    // The parent directory does not exist, so opening fails, and the constructor throws
    // invalid_argument naming the path.
    const std::string out = dir.file("missing/out.pcapng");
    try {
        PcapngExporter exporter(out, "");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to open: " + out);
    }
}

// The first packet that does not reach the output ends the writing: the
// exporter throws then, instead of writing on behind a hole.
TEST(Exporter, AFailedWriteThrowsAtOnce) {
    // Writes to /dev/full fail with no space left, which makes the failure deterministic.
    ASSERT_EQ(access("/dev/full", W_OK), 0) << "/dev/full is needed";
    TempDir dir;
    // Plain, gzip and zstd outputs are chosen by extension; each one is a link to /dev/full.
    for (const std::string name : {"full.pcapng", "full.pcapng.gz", "full.pcapng.zst"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
        PcapngExporter exporter(path, "");
        // Far more than any stream buffers before it writes, of bytes that
        // do not compress.
        constexpr int attempts = 1000000;
        // A fixed seed makes the run repeatable, and random bytes keep the compressed streams from
        // shrinking the data below their buffer sizes.
        std::mt19937 random(7);
        uint8_t bytes[16];
        int written = 0;
        try {
            for (; written < attempts; ++written) {
                for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
                // The keyed write reports failure by throwing write_error, which ends the loop
                // early.
                exporter.write_packet(1, canInterface("1"), header(), bytes);
            }
        } catch (const write_error&) {
        }
        // Fewer than a million writes means the failure surfaced while writing rather than being
        // held until close.
        EXPECT_LT(written, attempts);
        // Close also reports the failed output with a nonzero result.
        EXPECT_NE(exporter.close(), 0);
    }
}

}  // namespace
