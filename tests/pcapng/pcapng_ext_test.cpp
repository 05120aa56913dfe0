// The file handle: what it writes for sections, interfaces and packets,
// reading packets back, argument checks, limits and failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <tuple>

#include "foreign_captures.h"
#include "pcapng_ext.h"
#include "pcapng_test_util.h"
#include "test_support.h"

using pcapng_test::CaptureBuilder;
using pcapng_test::ExpectedPacket;
using pcapng_test::ForeignCapture;
using pcapng_test::MemoryStream;
using pcapng_test::Packet;
using pcapng_test::put16;
using pcapng_test::put32;
using pcapng_test::readPackets;
using pcapng_test::writePacket;
using test_support::fromHex;
using test_support::readFile;
using test_support::TempDir;
using test_support::toHex;

namespace {

const char* const kSectionHeader = "0a0d0d0a" "1c000000" "4d3c2b1a" "0100" "0000" "ffffffffffffffff" "1c000000";

struct RawBlock {
    uint32_t type;
    std::string hex;
};

// Splits a little-endian file into its blocks.
std::vector<RawBlock> blocksOf(const std::vector<uint8_t>& bytes) {
    std::vector<RawBlock> blocks;
    size_t at = 0;
    while (at + 8 <= bytes.size()) {
        uint32_t type = pcapng_load32(bytes.data() + at, false);
        uint32_t length = pcapng_load32(bytes.data() + at + 4, false);
        // Stops at the first length below 12 or running past the end, so a cut-off last block is
        // left out rather than split.
        if (length < 12 || at + length > bytes.size()) break;
        blocks.push_back({type, toHex(bytes.data() + at, length)});
        at += length;
    }
    return blocks;
}

// Name and description get the same text; every other field keeps the Packet defaults.
Packet canPacket(const std::string& name, int64_t seconds, int64_t nanoseconds, std::vector<uint8_t> data) {
    Packet p;
    p.name = p.description = name;
    p.seconds = seconds;
    p.nanoseconds = nanoseconds;
    p.data = std::move(data);
    return p;
}

// A handle writing into memory.
class WriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // After release the test still reads memory.bytes through blocks(), which sees what the
        // handle has written so far.
        handle = pcapng_create(memory.release(), "wb", nullptr);
        ASSERT_NE(handle, nullptr);
    }
    void TearDown() override {
        // A handle is closed only when setup created one, and a failing close marks the test as
        // failed.
        if (handle) {
            EXPECT_EQ(pcapng_close(handle), 0);
        }
    }
    std::vector<RawBlock> blocks() const { return blocksOf(memory.bytes); }

    MemoryStream memory;
    pcapng_handle* handle = nullptr;
};

TEST_F(WriterTest, SectionHeaderIsWrittenOnCreation) {
    EXPECT_EQ(toHex(memory.bytes), kSectionHeader);
}

TEST(PcapngOpenTest, PlainFileStartsWithTheSectionHeader) {
    TempDir dir;
    const std::string path = dir.file("empty.pcapng");
    pcapng_handle* handle = pcapng_open(path.c_str(), "wb");
    ASSERT_NE(handle, nullptr);
    // The flush comes before the file is read, so the section header is on disk while the handle
    // is still open.
    ASSERT_EQ(pcapng_flush(handle), 0);
    EXPECT_EQ(toHex(readFile(path)), kSectionHeader);
    EXPECT_EQ(pcapng_close(handle), 0);
}

TEST(PcapngOpenTest, UnknownModeGivesNoHandleAndNoFile) {
    TempDir dir;
    const std::string path = dir.file("x.pcapng");
    // An unknown mode fails before any file is created.
    EXPECT_EQ(pcapng_open(path.c_str(), "x"), nullptr);
    EXPECT_FALSE(test_support::fileExists(path));
    MemoryStream memory;
    EXPECT_EQ(pcapng_create(memory.get(), "x", nullptr), nullptr);
    EXPECT_EQ(pcapng_create(nullptr, "wb", nullptr), nullptr);
}

TEST_F(WriterTest, FirstPacketOfAnInterfaceBringsItsDescription) {
    Packet packet = canPacket("A", 1, 5, {1, 2, 3, 4, 5});
    ASSERT_EQ(writePacket(handle, packet), 0);
    ASSERT_EQ(writePacket(handle, packet), 0);
    const std::vector<RawBlock> written = blocks();
    // Section header, one interface description and two packet blocks: the second packet reuses
    // interface 0.
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[1].hex,
              "01000000" "30000000" "e3000000" "00000000"
              "0900" "0100" "09000000"   // if_tsresol 9
              "0200" "0200" "41000000"   // if_name "A" with its NUL
              "0300" "0200" "41000000"   // if_description
              "00000000" "30000000");
    // 1 second at 10^9 ticks per second plus 5 ns is 1000000005 ticks, 0x3B9ACA05, stored as the
    // high word and then the low word. The 5 data bytes pad to 8, so the total is 12 + 20 + 8 = 40
    // (0x28).
    const std::string epb = "06000000" "28000000" "00000000"  // interface 0
                            "00000000" "05ca9a3b"             // 1,000,000,005 ticks
                            "05000000" "05000000" "0102030405000000" "28000000";
    EXPECT_EQ(written[2].hex, epb);
    EXPECT_EQ(written[3].hex, epb);
}

TEST_F(WriterTest, PacketOptionsInOrder) {
    Packet packet = canPacket("A", 0, 0, {1, 2, 3, 4, 5});
    packet.flags = 2;
    ASSERT_EQ(writePacket(handle, packet), 0);
    packet.comment = "hi";
    packet.has_comment = true;
    packet.dropcount = 0x0102030405060708;
    packet.queue = 7;
    ASSERT_EQ(writePacket(handle, packet), 0);
    // Flags alone add 8 bytes plus the 4-byte marker, making 52. With all four fields the options
    // come out as comment, flags, dropcount, queue, and the total reaches 80.
    const std::vector<RawBlock> written = blocks();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[2].hex, "06000000" "34000000" "00000000" "00000000" "00000000" "05000000" "05000000"
                              "0102030405000000" "0200" "0400" "02000000" "00000000" "34000000");
    EXPECT_EQ(written[3].hex, "06000000" "50000000" "00000000" "00000000" "00000000" "05000000" "05000000"
                              "0102030405000000"
                              "0100" "0200" "68690000"
                              "0200" "0400" "02000000"
                              "0400" "0800" "0807060504030201"
                              "0600" "0400" "07000000"
                              "00000000" "50000000");
}

TEST_F(WriterTest, InterfacesDifferInAnyField) {
    Packet base = canPacket("A", 0, 0, {1});
    Packet other_description = base;
    other_description.description = "B";
    Packet other_resolution = base;
    other_resolution.resolution = 1000000;
    Packet other_link = base;
    other_link.link_type = 212;
    Packet no_description = base;
    no_description.has_description = false;
    Packet empty_description = base;
    empty_description.description = "";
    const Packet* order[] = {&base, &other_description, &other_resolution, &other_link,
                             &no_description, &empty_description, &base, &other_link};
    for (const Packet* p : order) ASSERT_EQ(writePacket(handle, *p), 0);

    std::vector<uint32_t> ids;
    size_t interfaces = 0;
    for (const RawBlock& block : blocks()) {
        if (block.type == 1) ++interfaces;
        // The interface id sits at byte 8 of an EPB, after the type and the total length.
        if (block.type == 6) ids.push_back(pcapng_load32(fromHex(block.hex).data() + 8, false));
    }
    // No description and an empty description count as different interfaces, which gives six; the
    // last two packets reuse ids 0 and 3.
    EXPECT_EQ(interfaces, 6u);
    EXPECT_EQ(ids, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 0, 3}));
}

TEST(TimestampResolutionTest, Exponents) {
    const std::pair<uint64_t, uint8_t> cases[] = {
        {0, 0},         {1, 0},         {2, 1},          {19, 1},           {20, 2},
        {199, 2},       {100000, 5},    {1000000, 6},    {1000000000, 9},   {1024, 3},
        {10000000000000000000ull, 19},  {UINT64_MAX, 19},
    };
    // The expected values are the number of decimal digits less one, capped at 19: 19 gives 1,
    // 1024 gives 3, and both 0 and 1 give 0.
    for (const auto& c : cases) EXPECT_EQ(get_timestamp_resolution_precision(c.first), c.second) << c.first;
}

TEST_F(WriterTest, ResolutionOneAndZero) {
    Packet one = canPacket("A", 0, 0, {});
    one.resolution = 1;
    ASSERT_EQ(writePacket(handle, one), 0);
    // Resolution 1 is written as if_tsresol 0, that is 10^0 ticks per second.
    EXPECT_NE(blocks()[1].hex.find("0900" "0100" "00000000"), std::string::npos);

    // No resolution stated: the file says microseconds, which never equals 0,
    // so each packet describes its interface anew.
    Packet none = canPacket("B", 0, 0, {});
    none.resolution = 0;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(writePacket(handle, none), 0);
    size_t interfaces = 0;
    for (const RawBlock& block : blocks()) interfaces += block.type == 1;
    // One interface for A and three for B, one per write, because none of them matches an earlier
    // one.
    EXPECT_EQ(interfaces, 4u);
    // The first interface written for B carries no if_tsresol option at all.
    EXPECT_EQ(blocks()[3].hex.find("0900"), std::string::npos);
}

// Empty packets are packets; a missing pointer to real data is misuse.
TEST_F(WriterTest, ArgumentChecks) {
    pcapng_packet_interface interface{227, "A", "A", 1000000000};
    pcapng_packet_header header{};
    // With captured length 0, null data is accepted: the 32-byte block holds the fixed body only,
    // with no data or options.
    EXPECT_EQ(pcapng_write_packet(handle, &interface, &header, nullptr), 0);
    EXPECT_EQ(blocks().back().hex, "06000000" "20000000" "00000000" "00000000" "00000000" "00000000" "00000000" "20000000");

    header.captured_length = 5;
    const uint8_t data[5] = {};
    struct Case {
        int result;
        const char* message;
    };
    ::testing::internal::CaptureStderr();
    // The calls run in array order while stderr is captured, so the expected text lists one
    // message per case in that order.
    const Case cases[] = {
        {pcapng_write_packet(nullptr, &interface, &header, data), "pcapng_write_packet::450"},
        {pcapng_write_packet(handle, nullptr, &header, data), "pcapng_write_packet::453"},
        {pcapng_write_packet(handle, &interface, nullptr, data), "pcapng_write_packet::451"},
        {pcapng_write_packet(handle, &interface, &header, nullptr), "pcapng_write_packet::452"},
        {pcapng_init(nullptr, nullptr), "pcapng_init::136"},
        {pcapng_get_file_info(nullptr) == nullptr ? 0 : 1, "pcapng_get_file_info::309"},
        {pcapng_close(nullptr), "pcapng_close::558"},
    };
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::string expected;
    for (const Case& c : cases) expected += std::string("NULL pointer ERROR at pcapng_ext::") + c.message + "\n";
    EXPECT_EQ(err, expected);
    // The four write calls and init report -3. Closing null prints its message yet returns 0, and
    // the file info case checks the message alone.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(cases[i].result, -3) << cases[i].message;
    EXPECT_EQ(cases[4].result, -3);
    EXPECT_EQ(cases[6].result, 0);
}

TEST(PcapngReadTest, ArgumentChecks) {
    MemoryStream memory;
    pcapng_handle* handle = pcapng_create(memory.release(), "wb", nullptr);
    pcapng_packet_interface interface{};
    pcapng_packet_header header{};
    const uint8_t* data = nullptr;
    ::testing::internal::CaptureStderr();
    // Each null argument yields 0, meaning no packet, and one message.
    EXPECT_EQ(pcapng_read_packet(nullptr, &interface, &header, &data), 0);
    EXPECT_EQ(pcapng_read_packet(handle, nullptr, &header, &data), 0);
    EXPECT_EQ(pcapng_read_packet(handle, &interface, nullptr, &data), 0);
    EXPECT_EQ(pcapng_read_packet(handle, &interface, &header, nullptr), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "NULL pointer ERROR at pcapng_ext::pcapng_read_packet::326\n"
              "NULL pointer ERROR at pcapng_ext::pcapng_read_packet::327\n"
              "NULL pointer ERROR at pcapng_ext::pcapng_read_packet::328\n"
              "NULL pointer ERROR at pcapng_ext::pcapng_read_packet::329\n");
    pcapng_close(handle);
}

// Option values that do not fit the 16-bit length field are refused, the
// packet with them is not written, and the failure reaches pcapng_close.
TEST(PcapngLimitsTest, OverlongValuesAreRefusedNotCut) {
    TempDir dir;
    const std::string path = dir.file("long.pcapng");
    pcapng_handle* handle = pcapng_open(path.c_str(), "wb");
    ASSERT_NE(handle, nullptr);
    // 65534 characters plus the NUL make 65535 bytes, the most the length field holds; too_long is
    // one byte over.
    Packet longest = canPacket(std::string(65534, 'n'), 1, 0, {1});  // 65535 bytes with its NUL
    longest.has_description = false;
    Packet too_long = canPacket(std::string(65535, 'n'), 2, 0, {2});
    too_long.has_description = false;
    Packet long_comment = canPacket("A", 3, 0, {3});
    long_comment.comment = std::string(65536, 'c');
    long_comment.has_comment = true;
    Packet after = canPacket("A", 4, 0, {4});

    EXPECT_EQ(writePacket(handle, longest), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(writePacket(handle, too_long), -1);
    EXPECT_EQ(writePacket(handle, long_comment), -1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error at: pcapng_ext::pcapng_write_packet::455"), std::string::npos);
    EXPECT_NE(err.find("Error at: pcapng_ext::pcapng_write_packet::456"), std::string::npos);
    // A later packet is still written, but the earlier refusals make close report failure. Only
    // the first and last packets read back.
    EXPECT_EQ(writePacket(handle, after), 0);
    EXPECT_NE(pcapng_close(handle), 0);

    const std::vector<Packet> read = readPackets(path);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, longest.name);
    EXPECT_EQ(read[0].seconds, 1);
    EXPECT_EQ(read[1].name, "A");
    EXPECT_EQ(read[1].seconds, 4);
}

TEST(PcapngLimitsTest, TimestampsBeyondSixtyFourBits) {
    struct Case {
        int64_t seconds;
        int64_t nanoseconds;
        uint64_t resolution;
        int64_t read_seconds;
        int64_t read_nanoseconds;
    } cases[] = {
        // The sub-second product overflows 64 bits; the tick count does not.
        {1, 5, 10000000000000000000ull, 1, 5},
        {0, 999999999, 10000000000000000000ull, 0, 999999999},
        {1700000000, 123456789, 1000000000, 1700000000, 123456789},
        {1700000000, 123456789, 100000, 1700000000, 123450000},
        // Tick counts beyond 64 bits wrap, without undefined behaviour.
        {1, 999999999, 10000000000000000000ull, -1, -1},
        {INT64_MAX, 999999999, 1000000000, -1, -1},
        {INT64_MIN, -999999999, 1000000000, -1, -1},
    };
    TempDir dir;
    const std::string path = dir.file("time.pcapng");
    std::vector<Packet> packets;
    for (const Case& c : cases) {
        Packet p = canPacket("t", c.seconds, c.nanoseconds, {0});
        p.resolution = c.resolution;
        packets.push_back(p);
    }
    ASSERT_EQ(pcapng_test::writeFile(path, packets), 0);
    const std::vector<Packet> read = readPackets(path);
    ASSERT_EQ(read.size(), packets.size());
    for (size_t i = 0; i < read.size(); ++i) {
        // Cases whose read values are -1 only check that writing and reading survive; their times
        // are not compared.
        if (cases[i].read_seconds < 0) continue;
        EXPECT_EQ(read[i].seconds, cases[i].read_seconds) << i;
        EXPECT_EQ(read[i].nanoseconds, cases[i].read_nanoseconds) << i;
    }
}

class RoundTripTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTripTest, PacketsReadBackAsWritten) {
    std::vector<Packet> packets;
    packets.push_back(canPacket("CAN 1", 1700000000, 123456789, {0, 0, 1, 0x23, 8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    Packet lin = canPacket("LIN 1", 1700000001, 999990000, {0x12, 0x34, 0, 0, 0x80, 0, 0, 0});
    lin.link_type = 212;
    // At 10^5 ticks per second a tick is 10000 ns, and 999990000 ns is exactly 99999 ticks, so the
    // time reads back unchanged.
    lin.resolution = 100000;
    lin.flags = 1;
    packets.push_back(lin);
    Packet eth = canPacket("eth0", 1700000002, 1000, std::vector<uint8_t>(1514, 0xEE));
    eth.link_type = 1;
    eth.has_description = false;
    eth.description.clear();
    eth.resolution = 1000000;
    eth.comment = "a comment";
    eth.has_comment = true;
    eth.flags = 0x0A;
    eth.dropcount = 12;
    eth.queue = 3;
    // The original length 9000 exceeds the 1514 captured bytes. Where it is 0, the length read
    // back is the data size, as the check further down expects.
    eth.original_length = 9000;
    packets.push_back(eth);
    Packet empty = canPacket("CAN 1", 1700000003, 0, {});
    packets.push_back(empty);
    // A packet with neither name nor description must read back with both flags false.
    Packet nameless = canPacket("", 5, 6, {9});
    nameless.has_name = nameless.has_description = false;
    packets.push_back(nameless);
    packets.push_back(canPacket("CAN 1", 1700000004, 4, {1, 2, 3}));

    TempDir dir;
    const std::string path = dir.file(GetParam());
    ASSERT_EQ(pcapng_test::writeFile(path, packets), 0);
    const std::vector<Packet> read = readPackets(path);
    ASSERT_EQ(read.size(), packets.size());
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        const Packet& w = packets[i];
        const Packet& r = read[i];
        EXPECT_EQ(r.link_type, w.link_type);
        EXPECT_EQ(r.has_name, w.has_name);
        EXPECT_EQ(r.name, w.name);
        EXPECT_EQ(r.has_description, w.has_description);
        EXPECT_EQ(r.description, w.description);
        EXPECT_EQ(r.resolution, w.resolution);
        EXPECT_EQ(r.seconds, w.seconds);
        EXPECT_EQ(r.nanoseconds, w.nanoseconds);  // every time here is a whole number of ticks
        EXPECT_EQ(r.data, w.data);
        EXPECT_EQ(r.original_length, w.original_length ? w.original_length : w.data.size());
        EXPECT_EQ(r.has_comment, w.has_comment);
        EXPECT_EQ(r.comment, w.comment);
        EXPECT_EQ(r.flags, w.flags);
        EXPECT_EQ(r.dropcount, w.dropcount);
        EXPECT_EQ(r.queue, w.queue);
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, RoundTripTest, ::testing::Values("rt.pcapng", "rt.pcapng.gz", "rt.pcapng.zst"));

TEST(PcapngReadTest, SectionInformationIsRead) {
    MemoryStream memory;
    // The file info is handed over at creation and ends up in the section header, since close adds
    // no other block.
    pcapng_handle* writer = pcapng_create(memory.release(), "wb", pcapng_create_file_info("os", "hw", "app", "note"));
    ASSERT_NE(writer, nullptr);
    pcapng_close(writer);
    EXPECT_EQ(blocksOf(memory.bytes).size(), 1u);

    MemoryStream input(memory.bytes);
    pcapng_handle* reader = pcapng_create(input.release(), "rb", nullptr);
    const pcapng_file_info* info = pcapng_get_file_info(reader);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->major_version, 1);
    EXPECT_EQ(info->minor_version, 0);
    EXPECT_STREQ(info->os_desc, "os");
    EXPECT_STREQ(info->hardware_desc, "hw");
    EXPECT_STREQ(info->user_app_desc, "app");
    EXPECT_STREQ(info->file_comment, "note");
    pcapng_close(reader);
}

// Hand-made little-endian file: SHB, IDBs with the given if_tsresol bytes, one
// EPB per interface with the tick count 3 * 1024.
std::vector<uint8_t> fileWithResolutions(const std::vector<uint8_t>& tsresol) {
    std::vector<uint8_t> bytes = fromHex(kSectionHeader);
    for (uint8_t value : tsresol) {
        put32(bytes, 1);
        // 32 = 12 framing bytes + 8 fixed body + 8 for if_tsresol + 4 for the end marker; put32
        // pads the one value byte with three zeros.
        put32(bytes, 32);
        put32(bytes, 227);
        put32(bytes, 0);
        put16(bytes, 9);
        put16(bytes, 1);
        put32(bytes, value);
        put32(bytes, 0);
        put32(bytes, 32);
    }
    for (uint32_t id = 0; id < tsresol.size(); ++id) {
        // Each EPB is 32 bytes: interface id, high word 0, the low word 3072, and captured and
        // original lengths of 0, with no data.
        put32(bytes, 6);
        put32(bytes, 32);
        put32(bytes, id);
        put32(bytes, 0);
        put32(bytes, 3 * 1024);
        put32(bytes, 0);
        put32(bytes, 0);
        put32(bytes, 32);
    }
    return bytes;
}

TEST(PcapngReadTest, ResolutionsStatedByTheFile) {
    // 2^10, 10^3, 10^0, and exponents beyond 64 bits (the default, microseconds).
    MemoryStream memory(fileWithResolutions({0x8A, 0x03, 0x00, 0x14, 0xC0}));
    pcapng_handle* handle = pcapng_create(memory.release(), "rb", nullptr);
    const std::vector<Packet> read = readPackets(handle);
    pcapng_close(handle);
    // 3072 ticks give 3 s at 2^10 and 3.072 s at 10^3, which reads as 3 s. At one tick per second
    // they give 3072 s. Where the exponent is refused, microseconds apply: 0 s and 3072000 ns.
    const std::vector<std::pair<uint64_t, int64_t>> expected = {
        {1024, 3}, {1000, 3}, {1, 3072}, {1000000, 0}, {1000000, 0}};
    ASSERT_EQ(read.size(), expected.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].resolution, expected[i].first) << i;
        EXPECT_EQ(read[i].seconds, expected[i].second) << i;
    }
    EXPECT_EQ(read[3].nanoseconds, 3072000);
}

TEST(PcapngReadTest, BigEndianFile) {
    auto be32 = [](std::vector<uint8_t>& out, uint32_t v) { put32(out, __builtin_bswap32(v)); };
    auto be16 = [](std::vector<uint8_t>& out, uint16_t v) { put16(out, __builtin_bswap16(v)); };
    std::vector<uint8_t> bytes = fromHex("0a0d0d0a 0000001c 1a2b3c4d 0001 0000 ffffffffffffffff 0000001c");
    // IDB: link type 1, if_name "be0", if_tsresol 9.
    be32(bytes, 1), be32(bytes, 36), be16(bytes, 1), be16(bytes, 0), be32(bytes, 0);
    be16(bytes, 2), be16(bytes, 4), bytes.insert(bytes.end(), {'b', 'e', '0', 0});
    be16(bytes, 9), be16(bytes, 1), bytes.insert(bytes.end(), {9, 0, 0, 0});
    // The IDB's total of 36 is 12 + 8 + 8 for "be0" and its NUL + 8 for if_tsresol. No
    // end-of-options marker follows, so the options run to the end of the block.
    be32(bytes, 36);
    // EPB: 1,000,000,005 ticks, 3 bytes, epb_flags 1, epb_dropcount 2, epb_queue 3.
    be32(bytes, 6), be32(bytes, 68), be32(bytes, 0), be32(bytes, 0), be32(bytes, 1000000005);
    // 68 = 12 + 20 + 4 data bytes + 8 for flags + 12 for the 64-bit dropcount + 8 for the queue +
    // 4 for the end marker.
    be32(bytes, 3), be32(bytes, 3), bytes.insert(bytes.end(), {0xAA, 0xBB, 0xCC, 0});
    be16(bytes, 2), be16(bytes, 4), be32(bytes, 1);
    be16(bytes, 4), be16(bytes, 8), be32(bytes, 0), be32(bytes, 2);
    be16(bytes, 6), be16(bytes, 4), be32(bytes, 3);
    be32(bytes, 0), be32(bytes, 68);
    // SPB of 2 bytes on the same interface.
    be32(bytes, 3), be32(bytes, 20), be32(bytes, 2), bytes.insert(bytes.end(), {0x11, 0x22, 0, 0}), be32(bytes, 20);

    MemoryStream memory(bytes);
    pcapng_handle* handle = pcapng_create(memory.release(), "rb", nullptr);
    const std::vector<Packet> read = readPackets(handle);
    // swap_endianness is read straight from the handle, after the big-endian magic has been seen.
    EXPECT_TRUE(handle->swap_endianness);
    pcapng_close(handle);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].link_type, 1);
    EXPECT_EQ(read[0].name, "be0");
    EXPECT_EQ(read[0].seconds, 1);
    EXPECT_EQ(read[0].nanoseconds, 5);
    EXPECT_EQ(read[0].data, (std::vector<uint8_t>{0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(read[0].flags, 1u);
    EXPECT_EQ(read[0].dropcount, 2u);
    EXPECT_EQ(read[0].queue, 3u);
    EXPECT_EQ(read[1].name, "be0");
    EXPECT_EQ(read[1].data, (std::vector<uint8_t>{0x11, 0x22}));
    // A simple packet has no time, so its seconds read as 0.
    EXPECT_EQ(read[1].seconds, 0);
}

// A packet whose interface no description block of its section introduced
// is damage: reading ends there, after the packets before it, and never
// hands out an interface record it did not fill.
TEST(PcapngReadTest, PacketWithoutItsInterfaceEndsReading) {
    auto idb = [](std::vector<uint8_t>& out, uint16_t linkType) {
        // A 20-byte IDB with snap length 0 and no options.
        put32(out, 1), put32(out, 20), put16(out, linkType), put16(out, 0), put32(out, 0), put32(out, 20);
    };
    auto epb = [](std::vector<uint8_t>& out, uint32_t interfaceId) {
        // A 36-byte EPB with captured length 2; 0x2211 stored little-endian supplies the data
        // bytes 11 22 and two padding zeros.
        put32(out, 6), put32(out, 36), put32(out, interfaceId), put32(out, 0), put32(out, 0);
        put32(out, 2), put32(out, 2), put32(out, 0x2211), put32(out, 36);
    };
    auto spb = [](std::vector<uint8_t>& out) {
        put32(out, 3), put32(out, 20), put32(out, 9), out.insert(out.end(), {1, 2, 3, 4}), put32(out, 20);
    };
    auto section = [](std::vector<uint8_t>& out) {
        const std::vector<uint8_t> shb = fromHex(kSectionHeader);
        out.insert(out.end(), shb.begin(), shb.end());
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t packets;        // read before the damage
        const char* message;   // on standard error
    };
    std::vector<Case> cases;
    {
        Case c{"enhanced packet, no interface at all", {}, 0, "NULL pointer ERROR at pcapng_ext::__get_interface::316\n"};
        section(c.bytes), epb(c.bytes, 0);
        cases.push_back(c);
    }
    {
        Case c{"simple packet, no interface at all", {}, 0, "NULL pointer ERROR at pcapng_ext::__get_interface::316\n"};
        section(c.bytes), spb(c.bytes);
        cases.push_back(c);
    }
    {
        Case c{"enhanced packet of the second interface of one", {}, 1, ""};
        // The packet for interface 1 stops reading, so the valid third packet is never returned;
        // with one interface present, no message is printed.
        section(c.bytes), idb(c.bytes, 227), epb(c.bytes, 0), epb(c.bytes, 1), epb(c.bytes, 0);
        cases.push_back(c);
    }
    {
        // The interfaces of the first section do not serve the second.
        Case c{"enhanced packet in a section without interfaces", {}, 1, ""};
        section(c.bytes), idb(c.bytes, 227), epb(c.bytes, 0), section(c.bytes), epb(c.bytes, 0);
        cases.push_back(c);
    }
    {
        Case c{"simple packet in a section without interfaces", {}, 1, ""};
        section(c.bytes), idb(c.bytes, 227), epb(c.bytes, 0), section(c.bytes), spb(c.bytes);
        cases.push_back(c);
    }
    {
        // Offset 2 plus the largest id would wrap round to interface 1.
        Case c{"interface id that wraps round", {}, 2, ""};
        // The first section's packet and the second section's packet on interface 0 read, making
        // 2; the packet with id UINT32_MAX must stop reading rather than wrap onto an earlier
        // interface.
        section(c.bytes), idb(c.bytes, 227), idb(c.bytes, 1), epb(c.bytes, 1), section(c.bytes), idb(c.bytes, 212);
        epb(c.bytes, 0), epb(c.bytes, UINT32_MAX);
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStream memory(c.bytes);
        pcapng_handle* handle = pcapng_create(memory.release(), "rb", nullptr);
        pcapng_packet_interface interface{};
        pcapng_packet_header header{};
        const uint8_t* data = nullptr;
        ::testing::internal::CaptureStderr();
        size_t read = 0;
        while (pcapng_read_packet(handle, &interface, &header, &data) == 1) {
            ++read;
            ASSERT_NE(data, nullptr);
            EXPECT_NE(interface.link_type, 0xEEEE) << "interface not filled";
            // The test frees each header's comment, because the reader leaves it to the caller.
            std::free(const_cast<char*>(header.comment));
            // A sentinel that a packet which fills nothing would leave behind.
            interface.link_type = 0xEEEE;
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(read, c.packets);
        // After the last read, data is null again, so a stop leaves no pointer to an earlier
        // packet.
        EXPECT_EQ(data, nullptr);
        pcapng_close(handle);
    }
}

// Captures of other writers in both byte orders: the packets that tshark
// reads from them, and none from a damaged block on.
class ForeignCaptureTest : public ::testing::TestWithParam<std::tuple<ForeignCapture, bool>> {};

TEST_P(ForeignCaptureTest, ReadsThePacketsTsharkReads) {
    const ForeignCapture& capture = std::get<0>(GetParam());
    CaptureBuilder builder(std::get<1>(GetParam()));
    capture.build(builder);
    MemoryStream memory(builder.bytes);
    pcapng_handle* handle = pcapng_create(memory.release(), "rb", nullptr);
    ASSERT_NE(handle, nullptr);
    std::vector<std::string> lines;
    for (const Packet& packet : readPackets(handle)) {
        char time[48];
        // %09lld pads nanoseconds to 9 digits, so 1000 becomes 000001000, matching expected
        // strings such as 0.000001000.
        std::snprintf(time, sizeof time, "%lld.%09lld", static_cast<long long>(packet.seconds),
                      static_cast<long long>(packet.nanoseconds));
        lines.push_back(toHex(packet.data) + " " + std::to_string(packet.original_length) + " " + time);
    }
    pcapng_close(handle);

    std::vector<std::string> expected;
    for (const ExpectedPacket& packet : capture.packets) {
        // A simple packet block carries no time: tshark shows none, the reader 0.
        expected.push_back(packet.data + " " + std::to_string(packet.original_length) + " " +
                           (packet.time.empty() ? "0.000000000" : packet.time));
    }
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(OtherWriters, ForeignCaptureTest,
                         ::testing::Combine(::testing::ValuesIn(pcapng_test::foreignCaptures()), ::testing::Bool()),
                         [](const auto& info) {
                             // Combine runs every table entry in both byte orders, and the name
                             // tells the two runs apart.
                             return pcapng_test::foreignCaptureName(std::get<0>(info.param), std::get<1>(info.param));
                         });

TEST(PcapngAppendTest, AppendsAfterTheInterfacesOfTheFile) {
    TempDir dir;
    const std::string path = dir.file("append.pcapng");
    ASSERT_EQ(pcapng_test::writeFile(path, {canPacket("A", 1, 0, {1}), canPacket("B", 2, 0, {2})}), 0);
    // a+ mode reads the file's two interfaces first. B's new packet then reuses its interface,
    // while C gets a third one.
    pcapng_handle* handle = pcapng_open(path.c_str(), "a+");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->interface_count, 2u);
    ASSERT_EQ(writePacket(handle, canPacket("B", 3, 0, {3})), 0);
    ASSERT_EQ(writePacket(handle, canPacket("C", 4, 0, {4})), 0);
    ASSERT_EQ(pcapng_close(handle), 0);

    const std::vector<Packet> read = readPackets(path);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[2].name, "B");
    EXPECT_EQ(read[3].name, "C");
    // 8 blocks: the single section header, three interface descriptions and four packets, so
    // appending adds no second section header.
    EXPECT_EQ(blocksOf(readFile(path)).size(), 1u + 2 + 2 + 2 + 1);
}

// A stream whose fourth write fails and which closes without complaint.
struct FlakyStream {
    int writes = 0;
};

int64_t flakyWrite(void* context, const void*, size_t length) {
    // Counts every write call; the fourth returns 0 to signal failure, and every other call
    // reports the full length.
    return ++static_cast<FlakyStream*>(context)->writes == 4 ? 0 : static_cast<int64_t>(length);
}

int quietClose(void*) { return 0; }

TEST(PcapngFailureTest, OneLostBlockIsNotForgotten) {
    FlakyStream flaky;
    // The write function is set after the stream is made, so every write of the handle goes
    // through flakyWrite.
    pcapng_io_stream* stream = pcapng_io_new_stream(&flaky, quietClose);
    stream->write = flakyWrite;
    pcapng_handle* handle = pcapng_create(stream, "wb", nullptr);
    ASSERT_NE(handle, nullptr);
    Packet packet = canPacket("A", 1, 0, {1, 2});
    EXPECT_EQ(writePacket(handle, packet), 0);   // after the section header: interface and packet
    EXPECT_EQ(writePacket(handle, packet), -1);  // lost
    EXPECT_EQ(writePacket(handle, packet), -1);  // nothing lands after the hole
    // The count stays at 4: after the failure the handle makes no more writes, so no packet lands
    // after the missing block.
    EXPECT_EQ(flaky.writes, 4);
    EXPECT_NE(pcapng_close(handle), 0);
}

// A full disk must not pass unnoticed, whatever the stream.
class FullDiskTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FullDiskTest, CloseReportsTheLostWrites) {
    // Writes to /dev/full fail with no space left on the device. The symlink gives the handle a
    // file name with the chosen extension.
    ASSERT_EQ(access("/dev/full", W_OK), 0) << "/dev/full is needed";
    TempDir dir;
    const std::string path = dir.file(GetParam());
    ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
    pcapng_handle* handle = pcapng_open(path.c_str(), "wb");
    ASSERT_NE(handle, nullptr);
    Packet packet = canPacket("CAN 1", 1, 0, std::vector<uint8_t>(16, 0x5A));
    for (int i = 0; i < 20000; ++i) {
        // Each packet gets another time so that its bytes differ from the last. The write results
        // are ignored, and only close must report the failure.
        packet.nanoseconds = i * 7919;
        writePacket(handle, packet);
    }
    EXPECT_NE(pcapng_close(handle), 0);
}

INSTANTIATE_TEST_SUITE_P(Streams, FullDiskTest, ::testing::Values("full.pcapng", "full.pcapng.gz", "full.pcapng.zst"));

// Damaged files of every kind read without crashing: whatever comes back
// comes from intact blocks.
TEST(PcapngDamageTest, TruncatedAndScrambledFilesReadSafely) {
    TempDir dir;
    std::vector<Packet> packets;
    for (int i = 0; i < 12; ++i) {
        Packet p = canPacket(i % 2 ? "CAN 1" : "CAN 2", 1000 + i, i, std::vector<uint8_t>(5 + i, static_cast<uint8_t>(i)));
        // Two names alternate, so the packets use two interfaces; the flags and the single comment
        // give some packets an option area.
        p.flags = i % 3;
        if (i == 4) {
            p.comment = "note";
            p.has_comment = true;
        }
        packets.push_back(p);
    }
    ::testing::internal::CaptureStderr();  // damaged option areas are reported there
    for (const char* name : {"d.pcapng", "d.pcapng.gz", "d.pcapng.zst"}) {
        SCOPED_TRACE(name);
        const std::string original = dir.file(name);
        ASSERT_EQ(pcapng_test::writeFile(original, packets), 0);
        const std::vector<uint8_t> bytes = readFile(original);
        const std::string damaged = dir.file(std::string("x") + name);

        // Every prefix of the file, in each of the three forms, must read without crashing. What
        // it returns must be the first packets as written, with their data intact.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            test_support::writeFile(damaged, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
            const std::vector<Packet> read = readPackets(damaged);
            ASSERT_LE(read.size(), packets.size());
            for (size_t i = 0; i < read.size(); ++i) ASSERT_EQ(read[i].data, packets[i].data) << cut;
        }
        // A fixed seed makes the flips repeatable, and each round flips 1 to 4 single bits.
        std::mt19937 random(12345);
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> scrambled = bytes;
            for (int flips = 0; flips < 1 + round % 4; ++flips) {
                scrambled[random() % scrambled.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
            }
            test_support::writeFile(damaged, scrambled);
            // A scrambled file may yield at most one packet more than was written.
            ASSERT_LE(readPackets(damaged).size(), packets.size() + 1);
        }
    }
    ::testing::internal::GetCapturedStderr();
}

}  // namespace
