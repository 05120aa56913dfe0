// Streams: choice by extension, round trips through each backend, the zstd
// mode rules, and that read and write errors end loops and are kept.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "pcapng_io.h"
#include "pcapng_io_file.h"
#include "pcapng_io_gzip_writer.h"
#include "pcapng_io_zlib.h"
#include "pcapng_io_zstd.h"
#include "test_support.h"

using test_support::haveProgram;
using test_support::readFile;
using test_support::runCommand;
using test_support::TempDir;

namespace {

enum class Backend { File, Gzip, Zstd };

// Identifies the backend by comparing the stream's close function with the close functions the
// zstd, zlib and gzip writer headers export. The zstd reader and writer both count as Zstd, and
// the zlib stream and gzip writer both count as Gzip. Any other close function, the plain file one
// included, falls through to File.
Backend backendOf(const pcapng_io_stream* stream) {
    if (stream->close == pcapng_zstd_close_w || stream->close == pcapng_zstd_close_r) return Backend::Zstd;
    if (stream->close == pcapng_zlib_close || stream->close == pcapng_gzip_close_w) return Backend::Gzip;
    return Backend::File;
}

// Every seventh byte (i divisible by 7) takes the top byte of a linear congruential sequence
// started at seed. The others take i/64 cut to eight bits. The result is long compressible runs
// broken by varying bytes, the same for the same size and seed. For i from 1 to 6 the byte is 0;
// at i = 64 the run value becomes 1.
std::vector<uint8_t> pattern(size_t size, uint32_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<uint8_t>((i % 7 == 0) ? seed >> 24 : i / 64);
    }
    return bytes;
}

// Magic number and frame header, from the frame header descriptor's flags.
size_t zstdFrameHeaderSize(const std::vector<uint8_t>& frame) {
    // Byte 4 is the frame header descriptor, directly after the four-byte magic number: bit 5 is
    // the single segment flag, bits 0-1 size the dictionary ID, bits 6-7 size the content size
    // field.
    const uint8_t descriptor = frame.at(4);
    const bool single_segment = descriptor & 0x20;
    const size_t dictionary_sizes[] = {0, 1, 2, 4};
    // With single segment set, content size code 0 still means a one-byte field; without it, code
    // 0 means no field.
    const size_t content_sizes[] = {single_segment ? 1u : 0u, 2, 4, 8};
    // The window descriptor byte exists only without single segment. Descriptor 0x20 gives
    // 4+1+0+0+1 = 6, and 0x60 gives 4+1+0+0+2 = 7.
    return 4 + 1 + (single_segment ? 0 : 1) + dictionary_sizes[descriptor & 3] + content_sizes[descriptor >> 6];
}

// How many gzip members follow one another in file; 0 when one is damaged
// or the file does not end with a member.
size_t gzipMemberCount(const std::vector<uint8_t>& file) {
    z_stream z{};
    // 16 + MAX_WBITS makes inflate expect a gzip wrapper rather than zlib or raw deflate data.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return 0;
    // Decoded bytes land here only to be discarded; their content is not checked.
    std::vector<uint8_t> sink(1 << 16);
    z.next_in = const_cast<Bytef*>(file.data());
    z.avail_in = static_cast<uInt>(file.size());
    size_t members = 0;
    while (z.avail_in > 0) {
        z.next_out = sink.data();
        z.avail_out = static_cast<uInt>(sink.size());
        // When the sink fills before a member ends, inflate returns Z_OK and the loop goes on with
        // the remaining input.
        const int result = inflate(&z, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            ++members;
            // Resetting keeps the gzip setting, so the bytes after a member's trailer are parsed
            // as the header of a new member.
            inflateReset(&z);
        } else if (result != Z_OK) {
            // A data or stream error counts as damage, so the caller's EXPECT_GE fails instead of
            // passing on the members counted before the damage.
            members = 0;
            break;
        }
    }
    inflateEnd(&z);
    return members;
}

TEST(PcapngIoTest, ExtensionChoosesBackend) {
    struct Case {
        const char* name;
        const char* extension;
        Backend backend;
    } cases[] = {
        {"trace.PCAPNG.ZST", ".ZST", Backend::Zstd}, {"trace.Gz", ".Gz", Backend::Gzip},
        {"trace.pcapng", ".pcapng", Backend::File},  {"trace", "", Backend::File},
        {"dir.d/trace", ".d/trace", Backend::File},
    };
    // A name whose only dot is its first character has no extension.
    EXPECT_STREQ(get_filename_ext(".zst"), "");
    TempDir dir;
    // The directory must exist so that opening dir.d/trace for writing succeeds. Its extension,
    // ".d/trace", is taken from the last dot in the whole path, and the case expects File for it.
    ASSERT_EQ(mkdir(dir.file("dir.d").c_str(), 0755), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(get_filename_ext(c.name), c.extension);
        pcapng_io_stream* stream = pcapng_io_open(dir.file(c.name).c_str(), "wb");
        ASSERT_NE(stream, nullptr);
        // ".ZST" and ".Gz" must pick Zstd and Gzip, so the choice of backend is expected to ignore
        // case.
        EXPECT_EQ(backendOf(stream), c.backend);
        EXPECT_EQ(pcapng_io_close(stream), 0);
    }
    // A null path, and a .gz path in a directory that does not exist, must both fail at open time
    // rather than on the first write.
    EXPECT_EQ(pcapng_io_open(nullptr, "wb"), nullptr);
    EXPECT_EQ(pcapng_io_open(dir.file("missing/x.gz").c_str(), "wb"), nullptr);
}

TEST(PcapngIoTest, RoundTripThroughEachBackend) {
    struct Case {
        const char* name;
        std::vector<uint8_t> magic;
    } cases[] = {{"a.pcapng", {}}, {"a.pcapng.gz", {0x1f, 0x8b}}, {"a.pcapng.zst", {0x28, 0xb5, 0x2f, 0xfd}}};
    // Small pieces as blocks come, and one larger than any internal buffer.
    const std::vector<size_t> pieces = {4, 4, 28, 1, 3, 300 * 1024, 48, 7, 70000};
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        std::vector<uint8_t> expected;
        pcapng_io_stream* out = pcapng_io_open(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        uint32_t seed = 1;
        for (size_t size : pieces) {
            // Each piece gets its own seed, so the pieces differ.
            std::vector<uint8_t> piece = pattern(size, seed++);
            EXPECT_EQ(pcapng_io_write(out, piece.data(), piece.size()), static_cast<int64_t>(size));
            expected.insert(expected.end(), piece.begin(), piece.end());
        }
        EXPECT_FALSE(pcapng_io_failed(out));
        ASSERT_EQ(pcapng_io_close(out), 0);

        std::vector<uint8_t> file = readFile(path);
        // The plain file case has no magic, so only this size check applies to it; the compressed
        // files must start with the gzip or zstd magic bytes.
        ASSERT_GE(file.size(), c.magic.size());
        EXPECT_TRUE(std::equal(c.magic.begin(), c.magic.end(), file.begin()));

        pcapng_io_stream* in = pcapng_io_open(path.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        std::vector<uint8_t> got(expected.size());
        size_t at = 0;
        // Read sizes are tried in turn. With the 377295 bytes written, 4-byte reads take 377292 of
        // them, 1-byte reads take the last 3, and the 100000 and 5 steps never fit. The read after
        // the loop then asks for 0 bytes and must return 0.
        for (size_t step : {size_t{4}, size_t{1}, size_t{100000}, size_t{5}}) {
            while (at + step <= got.size()) {
                ASSERT_EQ(pcapng_io_read(in, got.data() + at, step), static_cast<int64_t>(step));
                at += step;
                if (step == 100000) break;
            }
        }
        ASSERT_EQ(pcapng_io_read(in, got.data() + at, got.size() - at), static_cast<int64_t>(got.size() - at));
        EXPECT_EQ(got, expected);
        uint8_t extra[4];
        // Past the end a read may give 0 or -1, since the zstd reader gives -1, but it must not
        // mark the stream failed.
        EXPECT_LE(pcapng_io_read(in, extra, sizeof extra), 0);
        EXPECT_FALSE(pcapng_io_failed(in));
        EXPECT_EQ(pcapng_io_close(in), 0);
    }
}

// Output of several MiB is compressed on several threads: gzip as members of
// 1 MiB, zstd in jobs of 1 MiB. Our reader and the standard tools must each
// see one stream of exactly the bytes written, in their order.
TEST(PcapngIoTest, LargeCompressedOutputReadsBackEverywhere) {
    ASSERT_TRUE(haveProgram("zcat") && haveProgram("zstd")) << "zcat and zstd are needed";
    struct Case {
        const char* name;
        std::vector<std::string> decompress;
        // 7 MiB + 12345 bytes in 1 MiB members means at least 7 gzip members. Zstd has 0 here,
        // which skips the member count.
        size_t min_gzip_members;
    } cases[] = {{"big.pcapng.gz", {"zcat"}, 7}, {"big.pcapng.zst", {"zstd", "-dcq"}, 0}};
    const std::vector<uint8_t> expected = pattern(7 * (1 << 20) + 12345, 11);
    // Packet-sized pieces with one far larger than a member among them.
    const size_t pieces[] = {60, 4, 28, 2500000, 3, 1500, 64};
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        pcapng_io_stream* out = pcapng_io_open(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        // The piece sizes repeat in a cycle, and the last piece is cut to what remains of
        // expected.
        for (size_t at = 0, n = 0; at < expected.size(); ++n) {
            const size_t size = std::min(pieces[n % std::size(pieces)], expected.size() - at);
            ASSERT_EQ(pcapng_io_write(out, expected.data() + at, size), static_cast<int64_t>(size));
            at += size;
        }
        ASSERT_EQ(pcapng_io_close(out), 0);

        const std::vector<uint8_t> file = readFile(path);
        if (c.min_gzip_members > 0) {
            EXPECT_GE(gzipMemberCount(file), c.min_gzip_members);
        }

        pcapng_io_stream* in = pcapng_io_open(path.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        std::vector<uint8_t> got(expected.size());
        for (size_t at = 0; at < got.size();) {
            // 64 KiB reads so that reads cross member and job boundaries.
            const size_t size = std::min<size_t>(65536, got.size() - at);
            ASSERT_EQ(pcapng_io_read(in, got.data() + at, size), static_cast<int64_t>(size)) << "at " << at;
            at += size;
        }
        uint8_t extra[4];
        EXPECT_LE(pcapng_io_read(in, extra, sizeof extra), 0);
        EXPECT_FALSE(pcapng_io_failed(in));
        EXPECT_EQ(pcapng_io_close(in), 0);
        // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing megabytes of bytes.
        EXPECT_TRUE(got == expected);

        // The tool writes the decompressed bytes to its standard output, so several gzip members
        // must read as one stream to zcat.
        std::vector<std::string> command = c.decompress;
        command.push_back(path);
        const test_support::CommandResult result = runCommand(command);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(std::vector<uint8_t>(result.out.begin(), result.out.end()) == expected);
    }
}

// The gzip mode letters keep their zlib meaning: 'a' adds a member after
// what the file holds, a digit is the level (0 stores), and letters only
// zlib knows, such as 'T' (no compression at all), still reach zlib.
TEST(PcapngIoTest, GzipModeLetters) {
    // The text repeats itself, so any compression changes it. It can be found verbatim in the file
    // only where the mode stores it uncompressed.
    const std::string text = "0123456789abcdefghij0123456789abcdefghij";
    struct Case {
        const char* mode;
        std::string reads_back;
        bool raw_text_in_file;
    } cases[] = {
        {"wb", text, false}, {"ab", "first|" + text, false}, {"wb0", text, true}, {"wbT", text, true}};
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Every case reuses one path, and "wb" first rewrites it to a single member holding
        // "first|". With "wb" modes only the second write reads back; with "ab" both do.
        const std::string path = dir.file("mode.gz");
        pcapng_io_stream* first = pcapng_io_open(path.c_str(), "wb");
        ASSERT_EQ(pcapng_io_write(first, "first|", 6), 6);
        ASSERT_EQ(pcapng_io_close(first), 0);

        pcapng_io_stream* out = pcapng_io_open(path.c_str(), c.mode);
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(pcapng_io_write(out, text.data(), text.size()), static_cast<int64_t>(text.size()));
        ASSERT_EQ(pcapng_io_close(out), 0);

        const std::vector<uint8_t> file = readFile(path);
        const std::string bytes(file.begin(), file.end());
        EXPECT_EQ(bytes.find(text) != std::string::npos, c.raw_text_in_file);
        pcapng_io_stream* in = pcapng_io_open(path.c_str(), "rb");
        // Eight spare bytes, so that extra data would show up as a longer read.
        std::string got(c.reads_back.size() + 8, '\0');
        const int64_t size = pcapng_io_read(in, got.data(), got.size());
        ASSERT_GE(size, 0);
        got.resize(static_cast<size_t>(size));
        EXPECT_EQ(got, c.reads_back);
        EXPECT_EQ(pcapng_io_close(in), 0);
    }
}

TEST(PcapngIoTest, ZstdModeLetters) {
    TempDir dir;
    const std::string path = dir.file("m.zst");
    // A level digit and 'b' are accepted around 'w', and the stream gets a write operation but no
    // read operation.
    pcapng_io_stream* writer = pcapng_io_zstd_open(path.c_str(), "w9b");
    ASSERT_NE(writer, nullptr);
    EXPECT_NE(writer->write, nullptr);
    EXPECT_EQ(writer->read, nullptr);
    EXPECT_EQ(pcapng_io_close(writer), 0);
    // Mixed read and write, append, '+', an empty mode and a null mode are all refused.
    for (const char* mode : {"rw", "a", "w+", "", "rb+"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(pcapng_io_zstd_open(path.c_str(), mode), nullptr);
    }
    EXPECT_EQ(pcapng_io_zstd_open(path.c_str(), nullptr), nullptr);
}

TEST(PcapngIoTest, SeekOnlyWhereTheBackendSeeks) {
    TempDir dir;
    for (const char* name : {"s.pcapng", "s.zst"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        pcapng_io_stream* stream = pcapng_io_open(path.c_str(), "wb");
        ASSERT_NE(stream, nullptr);
        pcapng_io_write(stream, "abc", 3);
        // Both the plain file writer and the zstd writer refuse this seek with -1 and do not move,
        // so "d" follows "abc".
        EXPECT_EQ(pcapng_io_seek(stream, 0, SEEK_SET), -1);
        pcapng_io_write(stream, "d", 1);
        ASSERT_EQ(pcapng_io_close(stream), 0);
        stream = pcapng_io_open(path.c_str(), "rb");
        char text[5] = {};
        EXPECT_EQ(pcapng_io_read(stream, text, 4), 4);
        EXPECT_STREQ(text, "abcd");
        pcapng_io_close(stream);
    }
}

TEST(PcapngIoTest, ZstdWritesOneCompleteFrame) {
    TempDir dir;
    const std::string path = dir.file("ten.zst");
    pcapng_io_stream* stream = pcapng_io_open(path.c_str(), "wb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(pcapng_io_write(stream, "0123456789", 10), 10);
    ASSERT_EQ(pcapng_io_close(stream), 0);

    std::vector<uint8_t> file = readFile(path);
    // The first frame spans the whole file, so the file holds exactly one frame with nothing after
    // it.
    EXPECT_EQ(ZSTD_findFrameCompressedSize(file.data(), file.size()), file.size());
    char out[32];
    size_t size = ZSTD_decompress(out, sizeof out, file.data(), file.size());
    ASSERT_FALSE(ZSTD_isError(size));
    EXPECT_EQ(std::string(out, size), "0123456789");
}

TEST(PcapngIoTest, ZstdReadPastTheEndGivesMinusOne) {
    TempDir dir;
    const std::string path = dir.file("six.zst");
    pcapng_io_stream* stream = pcapng_io_open(path.c_str(), "wb");
    pcapng_io_write(stream, "abcdef", 6);
    ASSERT_EQ(pcapng_io_close(stream), 0);

    stream = pcapng_io_open(path.c_str(), "rb");
    char buffer[4];
    // A zero-length read gives 0 and consumes nothing.
    EXPECT_EQ(pcapng_io_read(stream, buffer, 0), 0);
    EXPECT_EQ(pcapng_io_read(stream, buffer, 4), 4);
    // Two decoded bytes pending, the input used up, the file at its end.
    EXPECT_EQ(pcapng_io_read(stream, buffer, 4), -1);
    // Reading again past the end still gives -1, and close must still succeed.
    EXPECT_EQ(pcapng_io_read(stream, buffer, 4), -1);
    EXPECT_EQ(pcapng_io_close(stream), 0);
}

// Corrupt compressed input must end the read with an error, not loop.
TEST(PcapngIoTest, CorruptCompressedInputEndsReading) {
    TempDir dir;
    for (const char* name : {"bad.zst", "bad.gz"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        pcapng_io_stream* out = pcapng_io_open(path.c_str(), "wb");
        // 200000 bytes, enough compressed data that damage in its first third or first block lies
        // well inside the stream.
        std::vector<uint8_t> data = pattern(200000, 7);
        pcapng_io_write(out, data.data(), data.size());
        ASSERT_EQ(pcapng_io_close(out), 0);
        std::vector<uint8_t> file = readFile(path);
        if (std::strstr(name, ".zst")) {
            // zstd frames carry no checksum here: damage a block header (reserved block type).
            file[zstdFrameHeaderSize(file)] |= 0x06;
        } else {
            // 64 bytes from a third of the way in are flipped. Gzip checks a CRC in each trailer,
            // so damage that still inflates is caught there.
            for (size_t i = file.size() / 3; i < file.size() / 3 + 64; ++i) file[i] ^= 0x5A;
        }
        test_support::writeFile(path, file);

        pcapng_io_stream* in = pcapng_io_open(path.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        std::vector<uint8_t> got(data.size());
        int64_t total = 0;
        // The call limit makes a reader that never stops returning data fail the test rather than
        // hang it. Every call reads into the start of got, since only the total matters.
        for (int calls = 0; calls < 100000; ++calls) {
            int64_t n = pcapng_io_read(in, got.data(), 4096);
            if (n <= 0) break;
            total += n;
        }
        EXPECT_LT(total, static_cast<int64_t>(data.size()));
        EXPECT_TRUE(pcapng_io_failed(in));
        EXPECT_NE(pcapng_io_close(in), 0);
    }
}

// A full disk shows up at the latest when the stream is closed.
TEST(PcapngIoTest, WriteErrorsAreReportedOnClose) {
    // Writes to /dev/full fail with ENOSPC.
    if (access("/dev/full", W_OK) != 0) GTEST_FAIL() << "/dev/full is needed";
    TempDir dir;
    const std::vector<uint8_t> data = pattern(1 << 20, 3);
    for (const char* name : {"full.pcapng", "full.pcapng.gz", "full.pcapng.zst"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        // The symlink keeps the extension, which chooses the backend, while the bytes go to
        // /dev/full.
        ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
        pcapng_io_stream* stream = pcapng_io_open(path.c_str(), "wb");
        ASSERT_NE(stream, nullptr);
        // Write results are ignored because buffered backends may accept the bytes and fail only
        // when flushing at close.
        for (size_t at = 0; at < data.size(); at += 64) pcapng_io_write(stream, data.data() + at, 64);
        EXPECT_NE(pcapng_io_close(stream), 0);
    }
}

// Compressed output reaches the file from the compressing threads while
// writing goes on: a full disk is noticed then, and every later write is
// refused, not only reported when the stream is closed.
TEST(PcapngIoTest, WriteErrorsOfCompressingThreadsAreSticky) {
    if (access("/dev/full", W_OK) != 0) GTEST_FAIL() << "/dev/full is needed";
    TempDir dir;
    for (const char* name : {"full.pcapng.gz", "full.pcapng.zst"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
        pcapng_io_stream* stream = pcapng_io_open(path.c_str(), "wb");
        ASSERT_NE(stream, nullptr);
        // 32 MiB: more than all the members or jobs that can be in flight.
        for (uint32_t mib = 0; mib < 32 && !pcapng_io_failed(stream); ++mib) {
            const std::vector<uint8_t> data = pattern(1 << 20, mib);
            pcapng_io_write(stream, data.data(), data.size());
        }
        EXPECT_TRUE(pcapng_io_failed(stream));
        // Once failed, a write accepts nothing and returns 0.
        EXPECT_EQ(pcapng_io_write(stream, "abcd", 4), 0);
        EXPECT_NE(pcapng_io_close(stream), 0);
    }
}

// A read error (here: reading a directory) ends reading at once.
TEST(PcapngIoTest, ReadErrorsEndReading) {
    TempDir dir;
    for (const char* name : {"folder.zst", "folder.pcapng", "folder.gz"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        pcapng_io_stream* stream = pcapng_io_open(path.c_str(), "rb");
        if (!stream) continue;  // gzopen refuses directories itself
        char buffer[16];
        // Whether the first read returns 0 or -1, it must set the failed flag.
        EXPECT_LE(pcapng_io_read(stream, buffer, sizeof buffer), 0);
        EXPECT_TRUE(pcapng_io_failed(stream));
        EXPECT_NE(pcapng_io_close(stream), 0);
    }
}

// Counts how often the backend write is called.
struct ShortWriter {
    int calls = 0;
};

// Reports half the requested length as written, so 4 bytes give 2 and the stream sees a short
// write.
int64_t writeHalf(void* context, const void*, size_t length) {
    ++static_cast<ShortWriter*>(context)->calls;
    return static_cast<int64_t>(length / 2);
}

int closeFine(void*) { return 0; }

TEST(PcapngIoTest, ShortWriteIsStickyAndStopsFurtherWrites) {
    ShortWriter writer;
    // The stream has only a close operation until write is set.
    pcapng_io_stream* stream = pcapng_io_new_stream(&writer, closeFine);
    stream->write = writeHalf;
    EXPECT_EQ(pcapng_io_write(stream, "abcd", 4), 2);
    EXPECT_TRUE(pcapng_io_failed(stream));
    EXPECT_EQ(pcapng_io_write(stream, "abcd", 4), 0);
    // A single call shows that the second write never reached the backend.
    EXPECT_EQ(writer.calls, 1);
    // The remembered failure makes close return -1 even though closeFine returns 0.
    EXPECT_EQ(pcapng_io_close(stream), -1);
}

TEST(PcapngIoTest, MissingOperationsAreNotCalled) {
    pcapng_io_stream* stream = pcapng_io_new_stream(nullptr, closeFine);
    char buffer[4];
    // Without read, seek or flush operations, read gives 0, seek -1 and flush 0, and none of them
    // sets the failed flag.
    EXPECT_EQ(pcapng_io_read(stream, buffer, 4), 0);
    EXPECT_EQ(pcapng_io_seek(stream, 0, SEEK_SET), -1);
    EXPECT_EQ(pcapng_io_flush(stream), 0);
    EXPECT_FALSE(pcapng_io_failed(stream));
    // Bytes written to a stream that cannot write are lost: that is remembered.
    EXPECT_EQ(pcapng_io_write(stream, "ab", 2), 0);
    EXPECT_NE(pcapng_io_close(stream), 0);
    // Closing a null stream is accepted and returns 0.
    EXPECT_EQ(pcapng_io_close(nullptr), 0);
}

}  // namespace
