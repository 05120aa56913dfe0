// blf::File end to end: files written by the library read back object for
// object, the header figures, and the file object's own edge cases.

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

#include "blf/AppText.h"
#include "blf/CanMessage.h"
#include "blf/EnvironmentVariable.h"
#include "blf/Exception.h"
#include "blf/File.h"
#include "blf/RestorePointContainer.h"
#include "blf_bytes.h"
#include "sample/SampleWriter.h"
#include "test_support.h"

using namespace blf;
using namespace blf_test;

namespace {

// Where one container sits in a written file, plus two of its header fields, read straight from
// the bytes rather than through File.
struct ContainerInfo {
    size_t offset;
    uint16_t method;
    uint32_t uncompressedSize;
};

// Walks the file as a chain of top-level objects from offset 144 and treats every one as a
// container, taking each size from its header at +8; a remainder shorter than 32 bytes ends the
// walk, so a short tail is not listed.
std::vector<ContainerInfo> containersOf(const Bytes& file) {
    std::vector<ContainerInfo> out;
    size_t at = 144;
    while (at + 32 <= file.size()) {
        const uint32_t size = getU32(file, at + 8);
        // The method is the little-endian 16-bit value at +16, and the uncompressed payload size
        // is the 32-bit value at +24.
        out.push_back({at, static_cast<uint16_t>(file[at + 16] | file[at + 17] << 8), getU32(file, at + 24)});
        // The step adds size % 4 to the size, so an object of 70 bytes is followed by the next one
        // at 72 (70 % 4 = 2).
        at += size + size % 4;
    }
    return out;
}

// One way of writing the sample file. Level 0 expects stored containers (method 0) and any other
// level expects method 2. A containerSize of 0 expects 0x20000 as the bound on each container's
// payload.
struct PipelineCase {
    const char* name;
    uint32_t containerSize;
    int level;
    uint64_t canObjects = 2000;
    uint64_t canFdObjects = 1000;
};

// Lets gtest print a case by its name instead of as a dump of the struct's bytes.
void PrintTo(const PipelineCase& c, std::ostream* os) { *os << c.name; }

class Pipeline : public ::testing::TestWithParam<PipelineCase> {};

// Writes the sample file with the case's options and checks every object read against the one the
// generator makes for the same index. It also checks the statistics against figures counted from
// the raw bytes.
TEST_P(Pipeline, WrittenFileReadsBackObjectForObject) {
    const PipelineCase& c = GetParam();
    sample::Options options;
    options.canObjects = c.canObjects;
    options.canFdObjects = c.canFdObjects;
    options.containerSize = c.containerSize;
    options.compressionLevel = c.level;
    test_support::TempDir dir;
    const std::string path = dir.file("sample.blf");
    sample::writeFile(path, options);

    File file;
    file.open(path, std::ios_base::in);
    ASSERT_TRUE(file.is_open());
    uint64_t n = 0;
    // read() hands over a raw pointer and returns null at the end; wrapping it at once means a
    // failing ASSERT, which returns from the test, does not leak it.
    while (ObjectHeaderBase* object = file.read()) {
        std::unique_ptr<ObjectHeaderBase> owned(object);
        // makeObject gets the same index and options the writer used, so the nth object read must
        // match it byte for byte.
        auto expected = sample::makeObject(n, options);
        ASSERT_EQ(object->objectType, expected->objectType) << "object " << n;
        ASSERT_EQ(bytesOf(*object), bytesOf(*expected)) << "object " << n;
        ++n;
    }
    EXPECT_EQ(n, sample::totalObjects(options));
    EXPECT_EQ(file.currentObjectCount, n);
    EXPECT_EQ(file.statistics.objectCount, n);
    // The start date the sample writer stamps; checking the year and milliseconds shows the header
    // was read rather than left at its defaults.
    EXPECT_EQ(file.statistics.startDate.year, 2024);
    EXPECT_EQ(file.statistics.startDate.milliseconds, 250);

    const Bytes bytes = test_support::readFile(path);
    EXPECT_EQ(file.statistics.fileSize, bytes.size());
    const auto containers = containersOf(bytes);
    ASSERT_FALSE(containers.empty());
    // The uncompressed size counts the 144-byte file header plus, for each container, its 32-byte
    // header and its uncompressed payload: two containers of 64 bytes give 144 + 96 + 96 = 336.
    uint64_t uncompressed = 144;
    for (const auto& k : containers) {
        uncompressed += 32 + k.uncompressedSize;
        EXPECT_EQ(k.method, c.level == 0 ? 0 : 2);
        // When containerSize is 0, the bound checked is 0x20000.
        EXPECT_LE(k.uncompressedSize, c.containerSize ? c.containerSize : 0x20000u);
    }
    EXPECT_EQ(file.statistics.uncompressedFileSize, uncompressed);
    EXPECT_EQ(file.currentUncompressedFileSize, uncompressed);
    // The restore point offset must name the last container found in the file.
    EXPECT_EQ(file.statistics.restorePointOffset, containers.back().offset);
}

// The generator names each instance after its case, so a failure reads as
// Cases/Pipeline.WrittenFileReadsBackObjectForObject/TinyZlib, for example.
INSTANTIATE_TEST_SUITE_P(Cases, Pipeline,
                         ::testing::Values(PipelineCase{"TinyStored", 64, 0}, PipelineCase{"TinyZlib", 64, 1},
                                           PipelineCase{"OddSizeBestCompression", 1001, 9},
                                           PipelineCase{"DefaultZlib", 0x20000, 1},
                                           PipelineCase{"DefaultStored", 0x20000, 0},
                                           PipelineCase{"LargerThanTheStreamBuffer", 0x100000, 6},
                                           PipelineCase{"ZeroMeansDefault", 0, 1},
                                           // Containers beyond what the reader holds at once are read
                                           // in slices.
                                           PipelineCase{"LargeZlibContainers", 0x800000, 1, 60000, 30000},
                                           PipelineCase{"LargeStoredContainers", 0x800000, 0, 60000, 30000}),
                         [](const auto& info) { return std::string(info.param.name); });

// However many threads inflate and decode, objects come in file order, every
// one of them, with the damage at the end of the file reported after them.
TEST(FileRead, EveryThreadCountDeliversTheObjectsInOrder) {
    sample::Options options;
    options.canObjects = 20000;
    options.canFdObjects = 10000;
    options.containerSize = 5000;  // many small containers, objects straddling them
    test_support::TempDir dir;
    const std::string path = dir.file("sample.blf");
    sample::writeFile(path, options);
    // Cutting 100 bytes off the end leaves the last container incomplete, so every read must
    // report damage after the objects before it.
    Bytes bytes = test_support::readFile(path);
    bytes.resize(bytes.size() - 100);  // the last container is cut short
    test_support::writeFile(path, bytes);

    // The baseline read, with zero inflaters and zero decoders, is the reference list every other
    // thread count must reproduce.
    std::vector<Bytes> expected;
    {
        File file;
        file.setReadThreads({0, 0});
        file.open(path, std::ios_base::in);
        while (ObjectHeaderBase* object = file.read()) {
            expected.push_back(bytesOf(*object));
            delete object;
        }
        ASSERT_TRUE(file.damage());
    }
    // Of the 30000 objects written, more than 25000 must come back, so the cut damaged only the
    // tail.
    ASSERT_GT(expected.size(), 25000u);
    // Pairs with zero on either side, as well as pairs above one on both sides, cover the mixes of
    // inflater and decoder threads.
    for (ReadThreads threads : {ReadThreads{1, 1}, ReadThreads{3, 4}, ReadThreads{0, 2}, ReadThreads{2, 0}}) {
        SCOPED_TRACE(std::to_string(threads.inflaters) + " inflaters, " + std::to_string(threads.decoders) + " decoders");
        File file;
        file.setReadThreads(threads);
        file.open(path, std::ios_base::in);
        size_t n = 0;
        while (ObjectHeaderBase* object = file.read()) {
            std::unique_ptr<ObjectHeaderBase> owned(object);
            ASSERT_LT(n, expected.size());
            ASSERT_EQ(bytesOf(*object), expected[n]) << "object " << n;
            ++n;
        }
        EXPECT_EQ(n, expected.size());
        const auto damage = file.damage();
        ASSERT_TRUE(damage);
        // objectsRead in the damage report equals what was delivered, so the damage came only
        // after the last good object.
        EXPECT_EQ(damage->objectsRead, expected.size());
    }
}

// A caller that takes nothing (its output is a pipe nobody reads yet) must
// not make the reader hold the whole file: what waits for it is bounded in
// bytes, and once it reads, every object still comes.
TEST(FileRead, LargeObjectsWaitingForTheCallerStayWithinTheByteBound) {
    // Forty texts of 2 << 20 = 2097152 bytes each make about 80 MiB of objects.
    constexpr size_t textBytes = 2 << 20;
    constexpr int texts = 40;
    test_support::TempDir dir;
    const std::string path = dir.file("large-texts.blf");
    {
        File file;
        file.open(path, std::ios_base::out);
        for (int i = 0; i < texts; ++i) {
            auto text = new AppText;
            text->text.assign(textBytes, static_cast<char>('a' + i % 26));
            file.write(text);
        }
        // A trailing CAN message makes the expected count texts + 1 = 41.
        file.write(new CanMessage);
        file.close();
    }
    // Beside the bound, a batch on its way between two stages may count in
    // both for a moment.
    constexpr uint64_t slack = 2 * (textBytes + 4096 + (64 << 10));
    for (ReadThreads threads : {ReadThreads{0, 0}, ReadThreads{2, 2}}) {
        SCOPED_TRACE(std::to_string(threads.inflaters) + " inflaters, " + std::to_string(threads.decoders) + " decoders");
        File file;
        file.setReadThreads(threads);
        file.open(path, std::ios_base::in);
        ASSERT_TRUE(file.is_open());
        // Watched until the reader has run well ahead and then held still
        // for two seconds: it waits for the caller there (however slowly it
        // gets there, as under a sanitizer on a busy machine).
        uint64_t most = 0;
        uint64_t last = 0;
        auto since = std::chrono::steady_clock::now();
        const auto giveUp = since + std::chrono::seconds(60);
        // since moves forward each time bytesAhead changes. The loop stops once the peak has
        // reached half the bound and the figure has held still for more than two seconds, or after
        // sixty seconds in all.
        for (auto now = since; now < giveUp; now = std::chrono::steady_clock::now()) {
            const uint64_t ahead = file.bytesAhead();
            most = std::max(most, ahead);
            if (ahead != last) since = now;
            last = ahead;
            if (most >= File::BytesAheadBound / 2 && now - since > std::chrono::seconds(2)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Both limits are checked: the peak stays within the bound plus slack, and it reached half
        // the bound, so the upper check is not passed by a reader that never ran ahead.
        EXPECT_LE(most, File::BytesAheadBound + slack);
        EXPECT_GE(most, File::BytesAheadBound / 2);  // it did run ahead
        int n = 0;
        // Only now does the caller take objects; all 41 must arrive, and the file must report no
        // damage.
        while (ObjectHeaderBase* object = file.read()) {
            delete object;
            ++n;
        }
        EXPECT_EQ(n, texts + 1);
        EXPECT_FALSE(file.damage());
    }
}

// Writes three objects far larger than the pipeline keeps in flight, then reads them back through
// readAll and checks the type, the size and a sampled byte.
TEST(FileWrite, LargeObjectsPassTheBoundedBuffers) {
    // Objects far larger than what the pipeline keeps in flight.
    test_support::TempDir dir;
    const std::string path = dir.file("large.blf");
    {
        File file;
        file.open(path, std::ios_base::out);
        auto big = new EnvironmentVariable;
        big->objectType = ObjectType::EnvironmentVariableKind4;
        big->data.resize(300 * 1024);
        // Each byte is i * 31 cut to 8 bits; for i = 12345 that is 382695 mod 256 = 231, the value
        // checked below.
        for (size_t i = 0; i < big->data.size(); ++i) big->data[i] = static_cast<uint8_t>(i * 31);
        file.write(big);
        auto bigger = new AppText;
        bigger->text.assign(1536 * 1024, 'Z');
        file.write(bigger);
        file.write(new CanMessage);
        file.close();
    }
    const auto objects = readAll(path);
    ASSERT_EQ(objects.size(), 3u);
    // A dynamic_cast to a reference throws std::bad_cast if readAll returned another class, which
    // fails the test.
    const auto& variable = dynamic_cast<const EnvironmentVariable&>(*objects[0]);
    ASSERT_EQ(variable.data.size(), 300u * 1024);
    EXPECT_EQ(variable.data[12345], static_cast<uint8_t>(12345 * 31));
    EXPECT_EQ(dynamic_cast<const AppText&>(*objects[1]).text.size(), 1536u * 1024);
    EXPECT_TRUE(dynamic_cast<const CanMessage*>(objects[2].get()));
}

// Two of the ten writes are restore point containers. The statistics count only the eight other
// objects, while reading still returns all ten.
TEST(FileWrite, RestorePointContainersAreNotCounted) {
    test_support::TempDir dir;
    const std::string path = dir.file("rp.blf");
    {
        File file;
        file.open(path, std::ios_base::out);
        for (int i = 0; i < 10; ++i) {
            if (i == 3 || i == 7) {
                auto rp = new RestorePointContainer;
                rp->data = {1, 2, 3, 4, 5};
                file.write(rp);
            } else {
                file.write(new CanMessage);
            }
        }
        file.close();
        EXPECT_EQ(file.statistics.objectCount, 8u);
    }
    File file;
    file.open(path, std::ios_base::in);
    size_t n = 0;
    while (ObjectHeaderBase* o = file.read()) {
        delete o;
        ++n;
    }
    EXPECT_EQ(n, 10u);
    // currentObjectCount, filled while reading, leaves out restore points in the same way.
    EXPECT_EQ(file.currentObjectCount, 8u);
}

// A file opened for writing and closed at once holds only its header.
TEST(FileWrite, NewHeaderHoldsItsDefaults) {
    test_support::TempDir dir;
    const std::string path = dir.file("empty.blf");
    {
        File file;
        file.open(path, std::ios_base::out);
        file.close();
    }
    const Bytes bytes = test_support::readFile(path);
    ASSERT_GE(bytes.size(), 144u);
    // The first sixteen bytes must equal this fixed table exactly.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 16),
              (Bytes{'L', 'O', 'G', 'G', 144, 0, 0, 0, 0x48, 0x42, 0x3E, 0, 0, 1, 0, 0}));
    // The 32-bit field at offset 16 must equal the file's whole length.
    EXPECT_EQ(getU32(bytes, 16), bytes.size());  // fileSize
    EXPECT_EQ(readAll(path).size(), 0u);
}

// On Linux every write to /dev/full fails with ENOSPC. close must still return, with an "Error
// writing" message on the captured stderr.
TEST(FileWrite, WriteErrorIsReportedAndDoesNotHang) {
    ::testing::internal::CaptureStderr();
    {
        File file;
        file.open("/dev/full", std::ios_base::out);
        ASSERT_TRUE(file.is_open());
        sample::Options options;
        for (uint64_t i = 0; i < 20000; ++i) file.write(sample::makeObject(i, options).release());
        file.close();
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error writing"), std::string::npos) << err;
}

// Covers three ways a read can come without a successful open: no open call, a directory and a
// missing file. read must return null at once in each case.
TEST(FileRead, ReadWithoutASuccessfulOpenReturnsAtOnce) {
    File never;
    EXPECT_EQ(never.read(), nullptr);
    EXPECT_FALSE(never.good());

    test_support::TempDir dir;
    File directory;
    directory.open(dir.path(), std::ios_base::in);
    EXPECT_FALSE(directory.is_open());
    EXPECT_EQ(directory.read(), nullptr);

    File missing;
    missing.open(dir.file("missing.blf"), std::ios_base::in);
    EXPECT_FALSE(missing.is_open());
    EXPECT_EQ(missing.read(), nullptr);
}

// Changing the fourth header byte breaks the signature. open throws from the statistics read, yet
// the file stays open and read returns null.
TEST(FileRead, WrongSignatureThrowsFromOpen) {
    test_support::TempDir dir;
    const std::string path = dir.file("bad.blf");
    Bytes header = fileHeader();
    header[3] = 'H';
    test_support::writeFile(path, header);
    File file;
    try {
        file.open(path, std::ios_base::in);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "FileStatistics::read(): File signature doesn't match at this position.");
    }
    EXPECT_TRUE(file.is_open());
    EXPECT_EQ(file.read(), nullptr);
}

// For a file holding only its header, read returns null and good() is false. No damage is
// reported, since nothing was cut short.
TEST(FileRead, HeaderOnlyFileYieldsNoObjects) {
    test_support::TempDir dir;
    const std::string path = dir.file("f.blf");
    test_support::writeFile(path, fileHeader());
    File file;
    file.open(path, std::ios_base::in);
    ASSERT_TRUE(file.is_open());
    EXPECT_EQ(file.read(), nullptr);
    EXPECT_FALSE(file.good());
    EXPECT_FALSE(file.damage());
}

// A file shorter than the file header is no BLF file, whatever its first
// bytes are: the signature check fails and no worker starts.
TEST(FileRead, FileShorterThanItsHeaderIsNoBlfFile) {
    test_support::TempDir dir;
    const Bytes header = fileHeader();
    // Sizes of 0, 3 and 4 bytes, and one byte short of the full header, must each throw the same
    // signature message from open.
    for (size_t size : {size_t{0}, size_t{3}, size_t{4}, header.size() - 1}) {
        const std::string path = dir.file("f.blf");
        test_support::writeFile(path, Bytes(header.begin(), header.begin() + size));
        File file;
        try {
            file.open(path, std::ios_base::in);
            ADD_FAILURE() << size << " bytes opened";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "FileStatistics::read(): File signature doesn't match at this position.");
        }
        EXPECT_EQ(file.read(), nullptr);
    }
}

// After close, a second open on the same object leaves it closed, and read returns null.
TEST(FileRead, AFileOpensOnce) {
    test_support::TempDir dir;
    const std::string path = dir.file("f.blf");
    test_support::writeFile(path, blfFile(bytesOf(*std::make_unique<CanMessage>())));
    File file;
    file.open(path, std::ios_base::in);
    delete file.read();
    file.close();
    EXPECT_FALSE(file.is_open());
    file.open(path, std::ios_base::in);
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(file.read(), nullptr);
}

// With 200000 CAN objects the reading threads are still busy after 100 reads, so close has to stop
// them partway through the file and return.
TEST(FileRead, CloseWhileWorkersAreBusyReturns) {
    sample::Options options;
    options.canObjects = 200000;
    test_support::TempDir dir;
    const std::string path = dir.file("big.blf");
    sample::writeFile(path, options);
    File file;
    file.open(path, std::ios_base::in);
    for (int i = 0; i < 100; ++i) delete file.read();
    file.close();  // the workers stop; objects still queued go with the file object
    EXPECT_FALSE(file.is_open());
}

// A mode with neither in nor out still opens the file, and close leaves it not open.
TEST(FileRead, ModeWithoutInOrOutStillCloses) {
    test_support::TempDir dir;
    const std::string path = dir.file("f.bin");
    File file;
    file.open(path, std::ios_base::app);
    ASSERT_TRUE(file.is_open());
    file.close();
    EXPECT_FALSE(file.is_open());
}

}  // namespace
