// Blocks and options in memory, their serialisation, and the block reader
// with its defences against damaged lengths.
#include <gtest/gtest.h>

#include <cstring>

#include "pcapng_alloc.h"
#include "pcapng_blocks.h"
#include "pcapng_option.h"
#include "pcapng_test_util.h"
#include "test_support.h"

using pcapng_test::MemoryStream;
using pcapng_test::put16;
using pcapng_test::put32;
using test_support::fromHex;
using test_support::toHex;

namespace {

// Follows next_option from block->options until it reaches null, so the codes come out in list
// order, with end-of-options code 0 included when it is present.
std::vector<uint16_t> codesOf(const pcapng_block* block) {
    std::vector<uint16_t> codes;
    for (const pcapng_option* o = block->options; o; o = o->next_option) codes.push_back(o->option_code);
    return codes;
}

// Checks that the write reports exactly block_total_length bytes, then returns the written bytes
// for hex comparison.
std::vector<uint8_t> serialise(const pcapng_block* block) {
    MemoryStream stream;
    EXPECT_EQ(pcapng_write_block(stream.get(), block), block->block_total_length);
    return stream.bytes;
}

// value.data() supplies the bytes without a terminating NUL, so the option length is value.size();
// a NUL is included only when the string holds one.
pcapng_option* option(uint16_t code, const std::string& value) {
    return pcapng_create_option(code, value.size(), value.data());
}

// The section length is the 8-byte field at body offset 8, after the magic (4 bytes) and the two
// versions (2 + 2). memcpy reads it in host order with no alignment requirement.
int64_t sectionLength(const pcapng_block* shb) {
    int64_t length;
    std::memcpy(&length, shb->block_body + 8, sizeof length);
    return length;
}

// A block framed by hand: type, total length, body, total length again,
// little- or big-endian.
std::vector<uint8_t> frame(uint32_t type, const std::vector<uint8_t>& body, bool big_endian = false) {
    // Type and both lengths pass through the same swap, so the framing matches the order of a body
    // that was built for big-endian.
    auto u32 = [big_endian](std::vector<uint8_t>& out, uint32_t v) {
        put32(out, big_endian ? __builtin_bswap32(v) : v);
    };
    std::vector<uint8_t> out;
    const uint32_t total = static_cast<uint32_t>(12 + body.size());
    u32(out, type);
    u32(out, total);
    out.insert(out.end(), body.begin(), body.end());
    u32(out, total);
    return out;
}

std::vector<uint8_t> sectionHeaderBody(bool big_endian = false) {
    // A 16-byte body: the magic in the chosen order, version 1.0, and a section length of all
    // ones.
    return big_endian ? fromHex("1a2b3c4d 0001 0000 ffffffffffffffff") : fromHex("4d3c2b1a 0100 0000 ffffffffffffffff");
}

// Owns the block filled in by pcapng_read_block, so the block is freed even when an ASSERT leaves
// the test early.
struct ReadResult {
    pcapng_block* block = nullptr;
    bool swap = false;
    ~ReadResult() { pcapng_free_block(block); }
};

class OptionListTest : public ::testing::Test {
protected:
    void SetUp() override {
        const uint8_t body[8] = {0xe3, 0, 0, 0, 0, 0, 0, 0};
        // 0xe3 is link type 227 stored little-endian, followed by the reserved field and snap
        // length 0. The total of 20 is 12 framing bytes plus the 8-byte body with no options.
        block = pcapng_create_block(PCAPNG_INTERFACE_DESCRIPTION_BLOCK, body, 20);
        ASSERT_NE(block, nullptr);
    }
    void TearDown() override { pcapng_free_block(block); }
    pcapng_block* block = nullptr;
};

TEST_F(OptionListTest, FirstOptionBringsEndOfOptions) {
    // The first option brings an end-of-options node with it. The total grows by a 4-byte header,
    // "abcde" padded to 8, and the 4-byte marker, reaching 36, which is 0x24 in the expected
    // bytes.
    ASSERT_EQ(pcapng_add_option(nullptr, block, option(2, "abcde"), false), 0);
    EXPECT_EQ(codesOf(block), (std::vector<uint16_t>{2, 0}));
    EXPECT_EQ(block->block_total_length, 20u + 4 + 8 + 4);
    EXPECT_EQ(toHex(serialise(block)),
              "01000000" "24000000" "e3000000" "00000000"
              "0200" "0500" "6162636465000000" "00000000" "24000000");
}

TEST_F(OptionListTest, EndOfOptionsAloneIsTheOnlyNode) {
    ASSERT_EQ(pcapng_add_option(nullptr, block, option(0, ""), false), 0);
    EXPECT_EQ(codesOf(block), (std::vector<uint16_t>{0}));
    // Code 0 on its own adds only the 4-byte marker. The option added after it goes in front of it
    // without a second marker, so the total is 24 + 4 + 4 = 32.
    EXPECT_EQ(block->block_total_length, 24u);
    ASSERT_EQ(pcapng_add_option(nullptr, block, option(9, "x"), false), 0);
    EXPECT_EQ(codesOf(block), (std::vector<uint16_t>{9, 0}));
    EXPECT_EQ(block->block_total_length, 32u);
}

TEST_F(OptionListTest, LaterOptionsGoBeforeTheEnd) {
    pcapng_option* mine = option(3, "b");
    pcapng_add_option(nullptr, block, option(2, "a"), false);
    ASSERT_EQ(pcapng_add_option(nullptr, block, mine, true), 0);
    EXPECT_EQ(codesOf(block), (std::vector<uint16_t>{2, 3, 0}));
    pcapng_free_option(mine);  // copied: still the caller's
    // A null option is refused with -3 and changes nothing: the total stays at 20 + two 8-byte
    // options + the 4-byte marker = 40.
    EXPECT_EQ(pcapng_add_option(nullptr, block, nullptr, false), -3);
    EXPECT_EQ(block->block_total_length, 20u + 8 + 8 + 4);
}

TEST_F(OptionListTest, UpdateReplacesOrAdds) {
    pcapng_add_option(nullptr, block, option(2, "abc"), false);
    const uint32_t base = block->block_total_length;
    struct Step {
        std::string value;
        uint32_t total;
    } steps[] = {{"xyz", base}, {"abcdef", base + 4}, {"ghijkl", base + 4}, {"abc", base}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        pcapng_option* update = option(2, step.value);
        ::testing::internal::CaptureStderr();
        // Whatever the update prints is captured and dropped; only the return value, the total and
        // the stored value are checked.
        ASSERT_EQ(pcapng_update_option(nullptr, block, update), 0);
        ::testing::internal::GetCapturedStderr();
        pcapng_free_option(update);
        EXPECT_EQ(block->block_total_length, step.total);
        const pcapng_option* found = pcapng_find_option(block, 2);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(found->data), found->option_length), step.value);
    }
    pcapng_option* added = option(3, "new");
    // Updating a code that is not present adds it in front of the end marker, and "new" takes 8
    // more bytes.
    ASSERT_EQ(pcapng_update_option(nullptr, block, added), 0);
    pcapng_free_option(added);
    EXPECT_EQ(codesOf(block), (std::vector<uint16_t>{2, 3, 0}));
    EXPECT_EQ(block->block_total_length, base + 8);
}

TEST(SectionLengthTest, FollowsTheOptionsOfItsBlocks) {
    pcapng_block* shb = pcapng_create_block(PCAPNG_SECTION_HEADER_BLOCK, fromHex("4d3c2b1a 0100 0000 0000000000000000").data(), 28);
    pcapng_block* idb = pcapng_create_block(PCAPNG_INTERFACE_DESCRIPTION_BLOCK, nullptr, 20);
    // With shb given, growth of the IDB is added to the section length as well: a 4-byte header,
    // "name" in 4 bytes and a 4-byte marker come to 12.
    pcapng_add_option(shb, idb, option(2, "name"), false);
    EXPECT_EQ(sectionLength(shb), 12);
    pcapng_option* longer = option(2, "longer name");
    pcapng_update_option(shb, idb, longer);
    // "longer name" is 11 bytes padded to 12, so the option grows from 8 to 16 bytes and the
    // section length from 12 to 20.
    EXPECT_EQ(sectionLength(shb), 20);

    pcapng_option* twice = option(3, "dd");
    ::testing::internal::CaptureStderr();
    // Passing idb where the section header goes makes the add print its error; the expected text
    // also holds one line from the update on the next line, and both lines are compared in full.
    pcapng_add_option(idb, idb, option(3, "d"), false);
    pcapng_update_option(nullptr, idb, twice);
    const std::string err = ::testing::internal::GetCapturedStderr();
    pcapng_free_option(twice);
    EXPECT_EQ(err,
              "Error at: pcapng_internal::pcapng_add_option::135, \"PCAPNG block is not section header!\"\n"
              "Error at: pcapng_internal::pcapng_update_option::169, \"PCAPNG block is not section header!\"\n");
    pcapng_free_option(longer);
    pcapng_free_block(idb);
    pcapng_free_block(shb);
}

TEST(BlockTest, CreateRoundsTheLength) {
    std::vector<uint8_t> body(20, 0xAB);
    // The total of 30 rounds up to 32, and the 20 body bytes that were given are copied unchanged.
    pcapng_block* block = pcapng_create_block(5, body.data(), 30);
    EXPECT_EQ(block->block_total_length, 32u);
    EXPECT_EQ(std::vector<uint8_t>(block->block_body, block->block_body + 20), body);
    pcapng_free_block(block);
    // A total of 12 means an empty body: no body buffer is kept, and only the 12 framing bytes are
    // written.
    block = pcapng_create_block(5, nullptr, 12);
    EXPECT_EQ(block->block_body, nullptr);
    EXPECT_EQ(toHex(serialise(block)), "05000000" "0c000000" "0c000000");
    pcapng_free_block(block);
    // A length this close to 2^32 gives null instead of a block.
    EXPECT_EQ(pcapng_create_block(5, nullptr, 0xFFFFFFFE), nullptr);
}

TEST(BlockTest, InterfaceBlockWithoutOptionsIsTwentyBytes) {
    const uint8_t body[8] = {0xe3, 0, 0, 0, 0, 0, 0, 0};
    pcapng_block* idb = pcapng_create_block(PCAPNG_INTERFACE_DESCRIPTION_BLOCK, body, 20);
    EXPECT_EQ(toHex(serialise(idb)), "01000000" "14000000" "e3000000" "00000000" "14000000");
    // Lengths that disagree with the contents are not written.
    pcapng_add_option(nullptr, idb, option(2, "toolong"), false);
    // The total is set below the 36 bytes the block now needs (20 + 4 + "toolong" padded to 8 +
    // the 4-byte marker), so the write returns 0 and the stream stays empty.
    idb->block_total_length = 16;
    MemoryStream stream;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(pcapng_write_block(stream.get(), idb), 0u);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(stream.bytes.empty());
    pcapng_free_block(idb);
}

// Values up to the 16-bit length field fit, with sizes counted without wrapping;
// longer ones are refused rather than cut.
TEST(BlockTest, OptionValueLimits) {
    EXPECT_EQ(pcapng_create_option(2, 65536, nullptr), nullptr);
    EXPECT_EQ(pcapng_create_option(2, 70000, nullptr), nullptr);

    const std::string longest(65535, 'n');
    pcapng_block* idb = pcapng_create_block(PCAPNG_INTERFACE_DESCRIPTION_BLOCK, nullptr, 20);
    ASSERT_EQ(pcapng_add_option(nullptr, idb, option(2, longest), false), 0);
    // 65535 value bytes pad to 65536, so the total is 20 + 4 + 65536 + 4 = 65564.
    EXPECT_EQ(idb->block_total_length, 20u + 4 + 65536 + 4);

    // Reading the serialised block back shows that length 65535 survives both the write and the
    // parse.
    MemoryStream stream(serialise(idb));
    ReadResult read;
    pcapng_read_block(stream.get(), &read.block, &read.swap);
    ASSERT_NE(read.block, nullptr);
    const pcapng_option* name = pcapng_find_option(read.block, 2);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->option_length, 65535);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name->data), 65535), longest);
    EXPECT_EQ(codesOf(read.block), (std::vector<uint16_t>{2, 0}));
    pcapng_free_block(idb);

    // No block grows beyond the largest block length.
    pcapng_block* big = pcapng_create_block(5, nullptr, PCAPNG_MAX_BLOCK_LENGTH - 8);
    ASSERT_NE(big, nullptr);
    pcapng_option* value = option(1, "12345678");
    ::testing::internal::CaptureStderr();
    // The option needs 4 + 8 + 4 for the marker, 16 bytes, which would take the total 8 past
    // PCAPNG_MAX_BLOCK_LENGTH. The add fails with -1 and leaves both the total and the option list
    // untouched.
    EXPECT_EQ(pcapng_add_option(nullptr, big, value, false), -1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("pcapng_add_option::131"), std::string::npos);
    EXPECT_EQ(big->block_total_length, PCAPNG_MAX_BLOCK_LENGTH - 8);
    EXPECT_EQ(big->options, nullptr);
    pcapng_free_option(value);
    pcapng_free_block(big);
}

TEST(BlockReadTest, ReadsBackWhatWasWritten) {
    pcapng_block* idb = pcapng_create_block(PCAPNG_INTERFACE_DESCRIPTION_BLOCK, fromHex("e3000000 00000000").data(), 20);
    pcapng_add_option(nullptr, idb, option(9, "\x09"), false);
    // std::string("can0", 5) keeps the terminating NUL as a fifth value byte.
    pcapng_add_option(nullptr, idb, option(2, std::string("can0", 5)), false);
    MemoryStream stream(frame(PCAPNG_SECTION_HEADER_BLOCK, sectionHeaderBody()));
    std::vector<uint8_t> idb_bytes = serialise(idb);
    stream.bytes.insert(stream.bytes.end(), idb_bytes.begin(), idb_bytes.end());

    ReadResult read;
    // The first read returns the section header, and swap stays false because the little-endian
    // magic reads as it is stored.
    pcapng_read_block(stream.get(), &read.block, &read.swap);
    ASSERT_NE(read.block, nullptr);
    EXPECT_EQ(read.block->block_type, PCAPNG_SECTION_HEADER_BLOCK);
    EXPECT_FALSE(read.swap);
    pcapng_read_block(stream.get(), &read.block, &read.swap);
    ASSERT_NE(read.block, nullptr);
    EXPECT_EQ(read.block->block_total_length, idb->block_total_length);
    EXPECT_EQ(toHex(read.block->block_body, 8), "e3000000" "00000000");
    EXPECT_EQ(codesOf(read.block), (std::vector<uint16_t>{9, 2, 0}));
    // Serialising the block that was read gives the written bytes back exactly, padding and option
    // order included.
    EXPECT_EQ(serialise(read.block), idb_bytes);
    pcapng_read_block(stream.get(), &read.block, &read.swap);
    // At the end of the stream a read leaves the block pointer null.
    EXPECT_EQ(read.block, nullptr);
    pcapng_free_block(idb);
}

TEST(BlockReadTest, BigEndianSectionIsSwapped) {
    std::vector<uint8_t> bytes = frame(PCAPNG_SECTION_HEADER_BLOCK, sectionHeaderBody(true), true);
    // IDB: link type 227, snap length 0x40000, if_name "ab" (code 2, length 3).
    std::vector<uint8_t> idb = frame(1, fromHex("00e3 0000 00040000" "0002 0003 61620000" "0000 0000"), true);
    // EPB: interface 0, time 1/2, captured 5, original 6, data, epb_flags 0x00000002 as stored.
    std::vector<uint8_t> epb = frame(6, fromHex("00000000 00000001 00000002 00000005 00000006 0102030405000000"
                                                "0002 0004 00000002 0000 0000"), true);
    bytes.insert(bytes.end(), idb.begin(), idb.end());
    bytes.insert(bytes.end(), epb.begin(), epb.end());
    MemoryStream stream(bytes);

    ReadResult read;
    pcapng_read_block(stream.get(), &read.block, &read.swap);
    ASSERT_NE(read.block, nullptr);
    EXPECT_TRUE(read.swap);
    EXPECT_EQ(toHex(read.block->block_body, 4), "1a2b3c4d");  // the magic as stored
    // Loaded without a swap of its own, the version reads as 1, so the reader has put this field
    // into host order while the magic kept its stored bytes.
    EXPECT_EQ(pcapng_load16(read.block->block_body + 4, false), 1);
    EXPECT_EQ(sectionLength(read.block), -1);

    pcapng_read_block(stream.get(), &read.block, &read.swap);
    ASSERT_NE(read.block, nullptr);
    EXPECT_EQ(read.block->block_type, 1u);
    EXPECT_EQ(pcapng_load16(read.block->block_body, false), 227);
    // The link type and the snap length likewise read in host order after the reader's swap.
    EXPECT_EQ(pcapng_load32(read.block->block_body + 4, false), 0x40000u);
    const pcapng_option* name = pcapng_find_option(read.block, 2);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->option_length, 3);

    pcapng_read_block(stream.get(), &read.block, &read.swap);
    ASSERT_NE(read.block, nullptr);
    EXPECT_EQ(read.block->block_type, 6u);
    // Body offset 4 is the high time word, 1, and offset 12 is the captured length, 5. The data
    // field at 20 keeps its stored bytes, padding included.
    EXPECT_EQ(pcapng_load32(read.block->block_body + 4, false), 1u);
    EXPECT_EQ(pcapng_load32(read.block->block_body + 12, false), 5u);
    EXPECT_EQ(toHex(read.block->block_body + 20, 8), "0102030405000000");
    const pcapng_option* flags = pcapng_find_option(read.block, 2);
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(toHex(flags->data, 4), "00000002");  // option values keep their stored order
}

TEST(BlockReadTest, OptionAreas) {
    struct Case {
        const char* name;
        std::string options;
        std::vector<uint16_t> codes;
        std::string message;
    } cases[] = {
        {"name and end", "0200 0500 6162636400000000 0000 0000", {2, 0}, ""},
        {"no end marker", "0200 0500 6162636400000000", {2}, ""},
        {"end with a length", "0200 0100 61000000 0000 0400 00000000", {2, 0},
         "ERROR at pcapng_blocks::__parse_options::129: 4 != 0\n"},
        {"bytes after the end", "0000 0000 01020304", {0}, "ERROR at pcapng_blocks::__parse_options::130: 4 != 0\n"},
        {"value past the block", "0200 0100 61000000 0300 0900 6162636465666768", {2}, ""},
        {"fewer than four bytes left", "0200 0100 61000000 0300 0000", {2, 3}, ""},
    };
    // No message is printed for a missing end marker, a value that runs past the block, or a
    // zero-length option at the very end. A nonzero length on the end marker and bytes after it
    // are each reported. In every case the options parsed before the stop are kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> body = fromHex("e3000000 00000000");
        std::vector<uint8_t> options = fromHex(c.options);
        body.insert(body.end(), options.begin(), options.end());
        MemoryStream stream(frame(1, body));
        ReadResult read;
        ::testing::internal::CaptureStderr();
        pcapng_read_block(stream.get(), &read.block, &read.swap);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
        ASSERT_NE(read.block, nullptr);
        EXPECT_EQ(codesOf(read.block), c.codes);
    }
}

TEST(BlockReadTest, BodiesByType) {
    // EPB whose captured length claims more than the block holds.
    {
        // A captured length of 16 against 8 data bytes still gives a block with its body intact,
        // and no options are parsed out of it.
        MemoryStream stream(frame(6, fromHex("00000000 00000000 00000000 00000010 00000010 a1a2a3a4 a5a6a7a8")));
        ReadResult read;
        pcapng_read_block(stream.get(), &read.block, &read.swap);
        ASSERT_NE(read.block, nullptr);
        EXPECT_EQ(toHex(read.block->block_body + 20, 8), "a1a2a3a4a5a6a7a8");
        EXPECT_EQ(read.block->options, nullptr);
    }
    // Another type keeps its raw body and no options.
    {
        // In an IDB, 0200 0000 would parse as an option header; in a type 5 block these bytes stay
        // part of the body.
        MemoryStream stream(frame(5, fromHex("0200 0000 01020304")));
        ReadResult read;
        pcapng_read_block(stream.get(), &read.block, &read.swap);
        ASSERT_NE(read.block, nullptr);
        EXPECT_EQ(read.block->block_type, 5u);
        EXPECT_EQ(toHex(read.block->block_body, 8), "0200000001020304");
        EXPECT_EQ(read.block->options, nullptr);
    }
    // SPB: original length, then the packet data field.
    {
        // The original length 3, then 3 data bytes and one padding zero, all kept as stored.
        MemoryStream stream(frame(3, fromHex("03000000 aabbcc00")));
        ReadResult read;
        pcapng_read_block(stream.get(), &read.block, &read.swap);
        ASSERT_NE(read.block, nullptr);
        EXPECT_EQ(toHex(read.block->block_body, 8), "03000000aabbcc00");
    }
}

TEST(BlockReadTest, ShortOrMismatchedBlocksGiveNothing) {
    std::vector<uint8_t> whole = frame(5, fromHex("01020304 05060708"));
    // Every prefix shorter than the 20-byte block, the empty stream included, gives no block.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        MemoryStream stream(std::vector<uint8_t>(whole.begin(), whole.begin() + cut));
        ReadResult read;
        pcapng_read_block(stream.get(), &read.block, &read.swap);
        EXPECT_EQ(read.block, nullptr) << cut;
    }
    // XOR with 4 turns the trailing 0x14 into 0x10, so the two length fields no longer match.
    whole[whole.size() - 4] ^= 4;  // trailing length differs
    MemoryStream stream(whole);
    ReadResult read;
    pcapng_read_block(stream.get(), &read.block, &read.swap);
    EXPECT_EQ(read.block, nullptr);
}

// A length field that cannot be right is refused from the 8 framing bytes
// alone: nothing of the claimed body is read, let alone allocated.
TEST(BlockReadTest, DamagedLengthsAreRefusedBeforeTheBody) {
    struct Case {
        const char* name;
        uint32_t type;
        uint32_t length;
    } cases[] = {
        {"below the framing", 5, 8},
        {"zero", 5, 0},
        {"IDB below its fixed body", 1, 16},
        {"EPB below its fixed body", 6, 28},
        {"SPB below its fixed body", 3, 12},
        {"SHB below its fixed body", PCAPNG_SECTION_HEADER_BLOCK, 24},
        {"not a multiple of 4", 5, 22},
        {"beyond the largest block", 5, PCAPNG_MAX_BLOCK_LENGTH + 4},
        {"absurd", 6, 0xFFFFFFFC},
    };
    // Each type's least total is 12 framing bytes plus its fixed body: 20 for an IDB, 32 for an
    // EPB, 16 for an SPB and 28 for an SHB. Each case sits 4 below that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes;
        put32(bytes, c.type);
        put32(bytes, c.length);
        // A section header also gets its magic, which the reader takes before it judges the
        // length. The 256 zero bytes would let a body read succeed, so stream.requested has to
        // show that no such read was asked for.
        if (c.type == PCAPNG_SECTION_HEADER_BLOCK) put32(bytes, PCAPNG_BYTE_ORDER_MAGIC);
        bytes.resize(bytes.size() + 256, 0);
        MemoryStream stream(bytes);
        ReadResult read;
        pcapng_read_block(stream.get(), &read.block, &read.swap);
        EXPECT_EQ(read.block, nullptr);
        EXPECT_EQ(stream.requested, c.type == PCAPNG_SECTION_HEADER_BLOCK ? 12u : 8u);
    }
}

// Millions of options in one block: parsing must not recurse per option.
TEST(BlockReadTest, HugeOptionAreaParsesWithoutRecursion) {
    // Each option is a bare 4-byte header with code 1 and length 0, so the body is 8 + 4 * count
    // bytes, about 8 MiB. None of them is an end marker, so all count options must be kept.
    const size_t count = 2 * 1024 * 1024 - 16;
    std::vector<uint8_t> body = fromHex("e3000000 00000000");
    body.reserve(8 + 4 * count);
    for (size_t i = 0; i < count; ++i) {
        put16(body, 1);
        put16(body, 0);
    }
    MemoryStream stream(frame(1, body));
    ReadResult read;
    pcapng_read_block(stream.get(), &read.block, &read.swap);
    ASSERT_NE(read.block, nullptr);
    size_t parsed = 0;
    for (const pcapng_option* o = read.block->options; o; o = o->next_option) ++parsed;
    EXPECT_EQ(parsed, count);
}

TEST(BlockTest, EndiannessFixesSwapOnlyWhenAsked) {
    std::vector<uint8_t> epb = fromHex("00000001 00000002 00000003 00000004 00000005");
    // With swap false the bytes stay as stored and the first word still loads as 0x01000000; with
    // true, each of the five 32-bit fields is reversed.
    fix_endianness_enhanced_packet_block(epb.data(), false);
    EXPECT_EQ(pcapng_load32(epb.data(), false), 0x01000000u);
    fix_endianness_enhanced_packet_block(epb.data(), true);
    EXPECT_EQ(toHex(epb), "0100000002000000030000000400000005000000");
    std::vector<uint8_t> shb = sectionHeaderBody(true);
    // The versions come out as 0100 0000 while the magic keeps its stored 1a2b3c4d.
    fix_endianness_section_header(shb.data(), true);
    EXPECT_EQ(toHex(shb), "1a2b3c4d" "0100" "0000" "ffffffffffffffff");
    std::vector<uint8_t> header = fromHex("0002 0005");
    // Code and length are each reversed as 16-bit fields.
    fix_endianness_option(header.data(), true);
    EXPECT_EQ(toHex(header), "02000500");
}

}  // namespace
