// The byte streams and the object queue: positions, final sizes, blocking
// and abort.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <gtest/gtest.h>
#include <numeric>
#include <thread>

#include "blf/CanMessage.h"
#include "blf/CompressedFile.h"
#include "blf/ObjectQueue.h"
#include "blf/UncompressedFile.h"
#include "test_support.h"

using namespace blf;
using namespace std::chrono_literals;

namespace {

// Bytes count up from first and wrap past 255 as uint8_t, so containerOf(8, 8) holds 8 to 15 and
// each byte read shows its own position; uncompressedSize matches the data length.
std::shared_ptr<LogContainer> containerOf(size_t size, uint8_t first) {
    auto c = std::make_shared<LogContainer>();
    c->uncompressedData.resize(size);
    std::iota(c->uncompressedData.begin(), c->uncompressedData.end(), first);
    c->uncompressedSize = static_cast<uint32_t>(size);
    return c;
}

TEST(UncompressedFile, ReadAtTheFixedEndDeliversWhatIsLeft) {
    UncompressedFile s;
    s.write(containerOf(100, 0));
    s.setFileSize(100);
    char buf[16];
    s.seekg(90);
    // With the end fixed at 100, only bytes 90 to 99 remain, so the read stops after 10, sets eof
    // and fail, and tellg then reports -1 as for any failed stream.
    s.read(buf, 16);
    EXPECT_EQ(s.gcount(), 10);
    EXPECT_FALSE(s.good());
    EXPECT_TRUE(s.eof());
    EXPECT_EQ(s.tellg(), std::streampos(-1));
    EXPECT_EQ(buf[0], 90);

    s.read(buf, 16);
    EXPECT_EQ(s.gcount(), 0);
    EXPECT_FALSE(s.good());
}

TEST(UncompressedFile, SeekCountsFromTheReadPositionAndStopsAtTheEnd) {
    UncompressedFile s;
    s.write(containerOf(100, 0));
    s.setFileSize(100);
    s.seekg(40, std::ios_base::beg);
    s.seekg(-16, std::ios_base::beg);  // the direction is not looked at
    // 24 is 40 - 16, counted from the earlier read position although beg was passed.
    EXPECT_EQ(s.tellg(), std::streampos(24));
    // From 95, ten further would be 105, but the position stops at the fixed end, 100.
    s.seekg(95);
    s.seekg(10, std::ios_base::cur);
    EXPECT_EQ(s.tellg(), std::streampos(100));
}

TEST(UncompressedFile, ReadWaitsForBytesOrTheEnd) {
    UncompressedFile s;
    s.write(containerOf(8, 0));
    auto reader = std::async(std::launch::async, [&] {
        char buf[16];
        s.read(buf, 16);
        return s.gcount();
    });
    // Only 8 of the 16 bytes exist and no end is fixed, so the reader is still blocked; the second
    // container supplies bytes 8 to 15 and completes the read.
    EXPECT_EQ(reader.wait_for(50ms), std::future_status::timeout);
    s.write(containerOf(8, 8));
    EXPECT_EQ(reader.get(), 16);

    auto tail = std::async(std::launch::async, [&] {
        char buf[16];
        s.read(buf, 16);
        return s.gcount();
    });
    EXPECT_EQ(tail.wait_for(50ms), std::future_status::timeout);
    // At position 16 nothing is left, and fixing the final size at 16 lets the waiting read return
    // 0 bytes.
    s.setFileSize(s.tellp());
    EXPECT_EQ(tail.get(), 0);
}

TEST(UncompressedFile, ReadLargerThanTheBufferCompletes) {
    // The producer may keep only 0x20000 bytes ahead; a single read of a
    // megabyte must still be served.
    UncompressedFile s;
    s.setBufferSize(0x20000);
    const size_t total = 1 << 20;
    std::thread producer([&] {
        // Sixteen 0x10000-byte containers make the megabyte, eight times the buffer; container k
        // starts with byte k, so buf[0x10000] is 1 and buf[0x10001] is 2.
        for (size_t at = 0; at < total; at += 0x10000) s.write(containerOf(0x10000, static_cast<uint8_t>(at / 0x10000)));
        s.setFileSize(s.tellp());
    });
    std::vector<char> buf(total);
    s.read(buf.data(), static_cast<std::streamsize>(total));
    producer.join();
    EXPECT_EQ(s.gcount(), static_cast<std::streamsize>(total));
    EXPECT_TRUE(s.good());
    EXPECT_EQ(static_cast<uint8_t>(buf[0x10000]), 1);
    EXPECT_EQ(static_cast<uint8_t>(buf[0x10001]), 2);
}

TEST(UncompressedFile, ProducerDoesNotWaitWhenTheReaderSkippedAhead) {
    UncompressedFile s;
    s.setBufferSize(0x20000);
    s.seekg(0x30000);
    auto reader = std::async(std::launch::async, [&] {
        char buf[4];
        s.read(buf, 4);
        return std::make_pair(s.gcount(), static_cast<uint8_t>(buf[0]));
    });
    // The reader waits at 0x30000, where the fourth container starts; the four writes total
    // 0x40000, twice the buffer, and must still finish.
    for (int i = 0; i < 4; ++i) s.write(containerOf(0x10000, static_cast<uint8_t>(i)));
    const auto [count, first] = reader.get();
    EXPECT_EQ(count, 4);
    EXPECT_EQ(first, 3);  // first byte of the fourth container
}

TEST(UncompressedFile, WritingCutsContainersAndKeepsOnlyTheWindow) {
    UncompressedFile s;
    // nextLogContainer cuts the first container at 70 bytes although the size is 100; the reads
    // below cross container borders and must return all 250 bytes unchanged.
    s.setDefaultLogContainerSize(100);
    std::vector<char> bytes(250);
    std::iota(bytes.begin(), bytes.end(), 0);
    s.write(bytes.data(), 70);
    s.nextLogContainer();  // the next byte opens a container at 70
    s.write(bytes.data() + 70, 180);
    s.setFileSize(s.tellp());

    std::vector<char> out(250);
    s.read(out.data(), 100);
    // The drop at position 100 must keep every byte still ahead of the reader.
    s.dropOldData();
    s.read(out.data() + 100, 150);
    EXPECT_EQ(s.gcount(), 150);
    EXPECT_EQ(out, bytes);
}

TEST(UncompressedFile, DropKeepsTheContainerStillBeingRead) {
    UncompressedFile s;
    s.write(containerOf(100, 0));
    s.write(containerOf(100, 100));
    s.setFileSize(200);
    char buf[50];
    s.read(buf, 50);
    // Position 50 lies in the first container, 0 to 99, so the drop keeps it and the next read
    // returns 50 to 99.
    s.dropOldData();
    s.read(buf, 50);  // still inside the first container
    EXPECT_EQ(s.gcount(), 50);
    EXPECT_EQ(static_cast<uint8_t>(buf[0]), 50);
}

TEST(UncompressedFile, AbortEndsAWaitingRead) {
    UncompressedFile s;
    auto reader = std::async(std::launch::async, [&] {
        char buf[16];
        s.read(buf, 16);
        return s.gcount();
    });
    // The pause lets the reader block on the empty stream before abort ends its read with 0 bytes.
    std::this_thread::sleep_for(20ms);
    s.abort();
    EXPECT_EQ(reader.get(), 0);
}

TEST(UncompressedFile, ZeroContainerSizeSelectsTheDefault) {
    UncompressedFile s;
    s.setDefaultLogContainerSize(0);
    EXPECT_EQ(s.defaultLogContainerSize(), UncompressedFile::DefaultLogContainerSize);
}

TEST(ObjectQueue, EmptyQueueWithFinalCountZeroEndsAtOnce) {
    ObjectQueue<ObjectHeaderBase> q;
    // A final count of 0 means nothing will come, so read returns nullptr at once and sets eof
    // instead of waiting.
    q.setFileSize(0);
    EXPECT_EQ(q.read(), nullptr);
    EXPECT_FALSE(q.good());
    EXPECT_TRUE(q.eof());
}

TEST(ObjectQueue, WriterWaitsWhileFullUntilAReadOrAbort) {
    ObjectQueue<ObjectHeaderBase> q;
    q.setBufferSize(10);
    // Here the buffer size counts objects: ten fill the queue and the eleventh write blocks until
    // a read frees a slot; tellp counts objects written. The caller deletes what read hands back.
    for (int i = 0; i < 10; ++i) q.write(new CanMessage);
    auto writer = std::async(std::launch::async, [&] { q.write(new CanMessage); });
    EXPECT_EQ(writer.wait_for(50ms), std::future_status::timeout);
    delete q.read();
    writer.get();
    EXPECT_EQ(q.tellp(), 11u);

    // One read and one write leave ten queued again, so this write blocks until abort.
    auto another = std::async(std::launch::async, [&] { q.write(new CanMessage); });
    EXPECT_EQ(another.wait_for(50ms), std::future_status::timeout);
    q.abort();
    another.get();  // appended without waiting; the destructor deletes what is left
}

TEST(ObjectQueue, ReaderWaitsForTheFinalCount) {
    ObjectQueue<ObjectHeaderBase> q;
    q.write(new CanMessage);
    q.write(new CanMessage);
    // Here the final size counts objects: after two of three the reader waits for the third, and
    // after the third, read returns nullptr at once.
    q.setFileSize(3);
    delete q.read();
    delete q.read();
    auto reader = std::async(std::launch::async, [&] { return q.read(); });
    EXPECT_EQ(reader.wait_for(50ms), std::future_status::timeout);
    q.write(new CanMessage);
    ObjectHeaderBase* third = reader.get();
    EXPECT_NE(third, nullptr);
    delete third;
    EXPECT_EQ(q.read(), nullptr);
}

// A slow consumer must not let large objects pile up: however many objects
// the queue may hold, the producer waits once their bytes reach the bound,
// and a batch larger than the bound still passes into an empty queue.
TEST(ObjectQueue, BytesQueuedStayWithinTheBoundWhileNothingIsTaken) {
    // With 1000 slots only the byte bound limits: two 4 MiB objects make 8 MiB, a third would make
    // 12 MiB, above the 10 MiB bound, so the producer stops after two.
    constexpr uint64_t bound = 10 << 20;
    constexpr uint64_t objectBytes = 4 << 20;
    ObjectQueue<ObjectHeaderBase> q;
    q.setBufferSize(1000);
    q.setBufferBytes(bound);
    std::atomic<int> written{0};
    auto producer = std::async(std::launch::async, [&] {
        for (int i = 0; i < 8; ++i) {
            q.write(new CanMessage, objectBytes);
            ++written;
        }
        q.write(new CanMessage, 3 * bound);  // larger than the bound
        ++written;
    });
    EXPECT_EQ(producer.wait_for(100ms), std::future_status::timeout);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(q.bytesQueued(), 2 * objectBytes);

    // Taken one by one, every object passes, and the bytes never pass the
    // bound but for the large one, which comes alone.
    for (int i = 0; i < 9; ++i) {
        const uint64_t queued = q.bytesQueued();
        EXPECT_TRUE(queued <= bound || queued == 3 * bound) << queued;
        delete q.read();
    }
    producer.get();
    // tellg counts objects taken, all 9, and none of their bytes stay queued.
    EXPECT_EQ(q.tellg(), 9u);
    EXPECT_EQ(q.bytesQueued(), 0u);
}

TEST(CompressedFile, ShortReadAndPadding) {
    test_support::TempDir dir;
    const std::string path = dir.file("f.bin");
    {
        CompressedFile f;
        f.open(path.c_str(), std::ios_base::out | std::ios_base::binary);
        ASSERT_TRUE(f.is_open());
        f.write("0123456789", 10);
        // skipp(0) adds nothing and skipp(3) moves on by 3, so tellp is 10 + 3 = 13.
        f.skipp(0);
        f.skipp(3);
        EXPECT_EQ(f.tellp(), std::streampos(13));
        f.close();
    }
    CompressedFile f;
    f.open(path.c_str(), std::ios_base::in | std::ios_base::binary);
    char buf[16] = {};
    f.seekg(3, std::ios_base::beg);
    // From offset 3 of 13 bytes only 10 remain: '3' to '9' and the three skipped bytes, which read
    // back as zero, hence buf[9] is 0.
    f.read(buf, 16);
    EXPECT_EQ(f.gcount(), 10);
    EXPECT_FALSE(f.good());
    EXPECT_EQ(buf[9], 0);
    EXPECT_EQ(buf[0], '3');

    CompressedFile missing;
    missing.open(dir.file("missing").c_str(), std::ios_base::in | std::ios_base::binary);
    EXPECT_FALSE(missing.is_open());
    EXPECT_FALSE(missing.good());
}

}  // namespace
