// Damaged files built byte by byte: every object that lies wholly before the
// damage is delivered, then read() returns nullptr, and nothing hangs.

#include <functional>
#include <gtest/gtest.h>

#include "blf/CanFdMessage.h"
#include "blf/CanMessage.h"
#include "blf/File.h"
#include "blf_bytes.h"
#include "test_support.h"

using namespace blf;
using namespace blf_test;

namespace {

constexpr size_t Objects = 20;
constexpr size_t ObjectBytes = 48;
constexpr size_t ContainerPayload = 100;  // objects straddle containers
constexpr size_t ContainerBytes = 32 + ContainerPayload;

Bytes canMessage(uint32_t id) {
    CanMessage m;
    m.id = id;
    m.channel = 1;
    m.dlc = 8;
    m.data = {1, 2, 3, 4, 5, 6, 7, static_cast<uint8_t>(id)};
    m.timestamp = id * 1000;
    return bytesOf(m);
}

Bytes objectStream() {
    Bytes stream;
    for (uint32_t i = 0; i < Objects; ++i) {
        const Bytes m = canMessage(i);
        stream.insert(stream.end(), m.begin(), m.end());
    }
    return stream;
}

size_t containerStart(size_t k) { return 144 + k * ContainerBytes; }
struct DamageCase {
    const char* name;
    std::function<Bytes()> file;
    size_t delivered;  // objects 0 .. delivered-1, in order
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

Bytes intact() { return blfFile(objectStream(), ContainerPayload); }

Bytes patchedFile(std::function<void(Bytes&)> damage) {
    Bytes f = intact();
    damage(f);
    return f;
}

Bytes patchedStream(std::function<void(Bytes&)> damage) {
    Bytes s = objectStream();
    damage(s);
    return blfFile(s, ContainerPayload);
}

Bytes zlibFile(std::function<void(Bytes& file, const std::vector<size_t>& starts)> damage) {
    const Bytes s = objectStream();
    Bytes f = fileHeader();
    std::vector<size_t> starts;
    for (size_t at = 0; at < s.size(); at += ContainerPayload) {
        starts.push_back(f.size());
        const size_t n = std::min(ContainerPayload, s.size() - at);
        const Bytes c = container(Bytes(s.begin() + at, s.begin() + at + n), 2);
        f.insert(f.end(), c.begin(), c.end());
    }
    damage(f, starts);
    return f;
}

std::vector<DamageCase> cases() {
    // Objects wholly inside the first k containers' payload.
    auto before = [](size_t streamBytes) { return streamBytes / ObjectBytes; };
    return {
        {"Intact", intact, Objects},
        {"TruncatedInsideFileHeader", [] { return patchedFile([](Bytes& f) { f.resize(100); }); }, 0},
        {"HeaderOnly", [] { return patchedFile([](Bytes& f) { f.resize(144); }); }, 0},
        {"TruncatedInsideThirdContainer",
         [] { return patchedFile([](Bytes& f) { f.resize(containerStart(2) + 50); }); }, before(200)},
        {"TruncatedInsideContainerHeader",
         [] { return patchedFile([](Bytes& f) { f.resize(containerStart(3) + 10); }); }, before(300)},
        {"TruncatedInsideLastContainer", [] { return patchedFile([](Bytes& f) { f.resize(f.size() - 5); }); },
         before(900)},
        {"BadContainerSignature", [] { return patchedFile([](Bytes& f) { f[containerStart(2)] = 'X'; }); },
         before(200)},
        {"NotALogContainer", [] { return patchedFile([](Bytes& f) { putU32(f, containerStart(2) + 12, 1); }); },
         before(200)},
        {"ContainerSizeBelowItsHeader",
         [] { return patchedFile([](Bytes& f) { putU32(f, containerStart(2) + 8, 20); }); }, before(200)},
        {"ContainerSizeBeyondTheFile",
         [] { return patchedFile([](Bytes& f) { putU32(f, containerStart(2) + 8, 0xFFFFFFF0u); }); }, before(200)},
        {"StoredContainerShorterThanStated",
         [] { return patchedFile([](Bytes& f) { putU32(f, containerStart(2) + 24, 1000); }); }, before(200)},
        {"UnknownCompressionMethod",
         [] { return patchedFile([](Bytes& f) { putU16(f, containerStart(2) + 16, 1); }); }, before(200)},
        {"ZlibSizeBeyondWhatDeflateCanExpand",
         [] { return zlibFile([](Bytes& f, auto& starts) { putU32(f, starts[2] + 24, 0x7FFFFFFF); }); },
         before(200)},
        {"ZlibDataCorrupt",
         [] { return zlibFile([](Bytes& f, auto& starts) { f[starts[2] + 34] ^= 0xFF; f[starts[2] + 40] ^= 0x55; }); },
         before(200)},
        {"BadObjectSignature", [] { return patchedStream([](Bytes& s) { s[7 * ObjectBytes] = 'X'; }); }, 7},
        {"ObjectSizeZero", [] { return patchedStream([](Bytes& s) { putU32(s, 7 * ObjectBytes + 8, 0); }); }, 7},
        {"ObjectSizeInsideItsHeader",
         [] { return patchedStream([](Bytes& s) { putU32(s, 7 * ObjectBytes + 8, 24); }); }, 7},
        {"ObjectSizeBeyondTheStream",
         [] { return patchedStream([](Bytes& s) { putU32(s, 7 * ObjectBytes + 8, 0xFFFFFFF0u); }); }, 7},
        {"LastObjectCutShort",
         [] { return patchedStream([](Bytes& s) { putU32(s, (Objects - 1) * ObjectBytes + 8, 60); }); },
         Objects - 1},
        {"ClasslessObjectOfSizeZero",
         [] {
             return patchedStream([](Bytes& s) {
                 putU32(s, 7 * ObjectBytes + 12, 26);
                 putU32(s, 7 * ObjectBytes + 8, 0);
             });
         },
         7},
    };
}

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, DeliversEveryObjectBeforeTheDamage) {
    test_support::TempDir dir;
    const std::string path = dir.file("damaged.blf");
    test_support::writeFile(path, GetParam().file());

    File file;
    file.open(path, std::ios_base::in);
    ASSERT_TRUE(file.is_open());
    size_t n = 0;
    while (ObjectHeaderBase* object = file.read()) {
        std::unique_ptr<ObjectHeaderBase> owned(object);
        auto* m = dynamic_cast<CanMessage*>(object);
        ASSERT_TRUE(m) << "object " << n;
        EXPECT_EQ(m->id, n);
        EXPECT_EQ(m->data[7], n);
        ++n;
    }
    EXPECT_EQ(n, GetParam().delivered);
    EXPECT_FALSE(file.good());
    EXPECT_EQ(file.read(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Streams that are not damaged although their objects differ from what the
// classes expect.

std::vector<std::unique_ptr<ObjectHeaderBase>> readStream(const Bytes& stream) {
    test_support::TempDir dir;
    const std::string path = dir.file("f.blf");
    test_support::writeFile(path, blfFile(stream, 64));
    return readAll(path);
}

TEST(UnusualObjects, ClasslessObjectIsSkippedByItsSize) {
    Bytes stream = canMessage(0);
    const Bytes unknown = rawObject(26, 41, Bytes(9, 0xEE));  // odd size: no padding is skipped
    stream.insert(stream.end(), unknown.begin(), unknown.end());
    const Bytes next = canMessage(1);
    stream.insert(stream.end(), next.begin(), next.end());
    const auto objects = readStream(stream);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(dynamic_cast<CanMessage&>(*objects[1]).id, 1u);
}

TEST(UnusualObjects, LongerObjectContinuesAtItsEnd) {
    // A newer writer may add fields: the next object still follows at objectSize.
    Bytes first = canMessage(0);
    putU32(first, 8, 56);
    first.insert(first.end(), 8, 0x77);
    Bytes stream = first;
    const Bytes next = canMessage(1);
    stream.insert(stream.end(), next.begin(), next.end());
    const auto objects = readStream(stream);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(dynamic_cast<CanMessage&>(*objects[1]).id, 1u);
}

TEST(UnusualObjects, ShortCanFdMessageAtTheEndOfTheStreamIsDelivered) {
    Bytes stream = canMessage(0);
    Bytes body(116 - 32, 0);
    body[45 - 32] = 0x01;  // fdFlags
    body[46 - 32] = 12;    // dataLength
    const Bytes fd = rawObject(100, 116, body);
    stream.insert(stream.end(), fd.begin(), fd.end());
    const auto objects = readStream(stream);
    ASSERT_EQ(objects.size(), 2u);
    auto* m = dynamic_cast<CanFdMessage*>(objects[1].get());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->dataLength, 12);
}

}  // namespace
