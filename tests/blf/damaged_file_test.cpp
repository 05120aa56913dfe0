// Damaged files built byte by byte: every object that lies wholly before the
// damage is delivered, then read() returns nullptr, nothing hangs, and the
// file tells where the damage was found.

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
    size_t delivered;   // objects 0 .. delivered-1, in order
    uint64_t container; // number of the log container where the damage lies; 0: none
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

// Objects 7 and later begin in the fourth container (stream bytes 300-399).
constexpr uint64_t ObjectSevensContainer = 4;

std::vector<DamageCase> cases() {
    // Objects wholly inside the first k containers' payload.
    auto before = [](size_t streamBytes) { return streamBytes / ObjectBytes; };
    return {
        {"Intact", intact, Objects, 0},
        {"HeaderOnly", [] { return patchedFile([](Bytes& f) { f.resize(144); }); }, 0, 0},
        {"TruncatedInsideThirdContainer",
         [] { return patchedFile([](Bytes& f) { f.resize(containerStart(2) + 50); }); }, before(200), 3},
        {"TruncatedInsideContainerHeader",
         [] { return patchedFile([](Bytes& f) { f.resize(containerStart(3) + 10); }); }, before(300), 4},
        {"TruncatedInsideLastContainer", [] { return patchedFile([](Bytes& f) { f.resize(f.size() - 5); }); },
         before(900), 10},
        {"BadContainerSignature", [] { return patchedFile([](Bytes& f) { f[containerStart(2)] = 'X'; }); },
         before(200), 3},
        {"NotALogContainer", [] { return patchedFile([](Bytes& f) { putU32(f, containerStart(2) + 12, 1); }); },
         before(200), 3},
        {"ContainerSizeBelowItsHeader",
         [] { return patchedFile([](Bytes& f) { putU32(f, containerStart(2) + 8, 20); }); }, before(200), 3},
        // The container's stored bytes are read in slices: those that the
        // file holds come through before the file ends.
        {"ContainerSizeBeyondTheFile",
         [] { return patchedFile([](Bytes& f) { putU32(f, containerStart(2) + 8, 0xFFFFFFF0u); }); }, before(300),
         3},
        {"StoredContainerShorterThanStated",
         [] { return patchedFile([](Bytes& f) { putU32(f, containerStart(2) + 24, 1000); }); }, before(200), 3},
        {"UnknownCompressionMethod",
         [] { return patchedFile([](Bytes& f) { putU16(f, containerStart(2) + 16, 1); }); }, before(200), 3},
        {"ZlibSizeBeyondWhatDeflateCanExpand",
         [] { return zlibFile([](Bytes& f, auto& starts) { putU32(f, starts[2] + 24, 0x7FFFFFFF); }); },
         before(200), 3},
        {"ZlibDataCorrupt",
         [] { return zlibFile([](Bytes& f, auto& starts) { f[starts[2] + 34] ^= 0xFF; f[starts[2] + 40] ^= 0x55; }); },
         before(200), 3},
        {"BadObjectSignature", [] { return patchedStream([](Bytes& s) { s[7 * ObjectBytes] = 'X'; }); }, 7,
         ObjectSevensContainer},
        {"ObjectSizeZero", [] { return patchedStream([](Bytes& s) { putU32(s, 7 * ObjectBytes + 8, 0); }); }, 7,
         ObjectSevensContainer},
        {"ObjectSizeInsideItsHeader",
         [] { return patchedStream([](Bytes& s) { putU32(s, 7 * ObjectBytes + 8, 24); }); }, 7,
         ObjectSevensContainer},
        // Found from the header alone, before the body is taken.
        {"ObjectSizeBeyondItsClass",
         [] { return patchedStream([](Bytes& s) { putU32(s, 7 * ObjectBytes + 8, 0x7FFFFFFFu); }); }, 7,
         ObjectSevensContainer},
        {"LastObjectCutShort",
         [] { return patchedStream([](Bytes& s) { putU32(s, (Objects - 1) * ObjectBytes + 8, 60); }); },
         Objects - 1, 10},
        {"ClasslessObjectOfSizeZero",
         [] {
             return patchedStream([](Bytes& s) {
                 putU32(s, 7 * ObjectBytes + 12, 26);
                 putU32(s, 7 * ObjectBytes + 8, 0);
             });
         },
         7, ObjectSevensContainer},
    };
}

// Where the container of the given number begins, found by walking the
// intact containers before it.
size_t containerOffset(const Bytes& file, uint64_t number) {
    size_t at = 144;
    for (uint64_t k = 1; k < number; ++k) {
        const uint32_t size = getU32(file, at + 8);
        at += size + size % 4;
    }
    return at;
}

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, DeliversEveryObjectBeforeTheDamage) {
    test_support::TempDir dir;
    const std::string path = dir.file("damaged.blf");
    const Bytes bytes = GetParam().file();
    test_support::writeFile(path, bytes);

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

    const std::optional<ReadDamage> damage = file.damage();
    if (!GetParam().container) {
        EXPECT_FALSE(damage) << damage->reason;
        return;
    }
    ASSERT_TRUE(damage);
    EXPECT_EQ(damage->container.number, GetParam().container) << damage->reason;
    EXPECT_EQ(damage->container.fileOffset, containerOffset(bytes, GetParam().container)) << damage->reason;
    EXPECT_EQ(damage->objectsRead, GetParam().delivered);
    EXPECT_FALSE(damage->reason.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Streams that are not damaged although their objects differ from what the
// classes expect.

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

// An object without a class may be followed by the padding of its size that
// many classes carry: the next object is found within those bytes.
TEST(UnusualObjects, PaddingAfterAClasslessObjectIsSkipped) {
    for (uint32_t size : {41u, 42u, 43u, 44u}) {
        Bytes stream = canMessage(0);
        Bytes unknown = rawObject(26, size, Bytes(size - 32, 0xEE));
        unknown.resize(size + size % 4, 0);
        stream.insert(stream.end(), unknown.begin(), unknown.end());
        const Bytes next = canMessage(1);
        stream.insert(stream.end(), next.begin(), next.end());
        const auto objects = readStream(stream);
        ASSERT_EQ(objects.size(), 2u) << size;
        EXPECT_EQ(dynamic_cast<CanMessage&>(*objects[1]).id, 1u);
    }
}

// A container too large to hold at once comes through in slices: the objects
// before damage inside it (here: zeros where objects should be) are delivered
// and nothing beyond what the damage ends is inflated or kept.
TEST(LargeContainer, DamageInsideASlicedContainerEndsTheInputThere) {
    Bytes payload = canMessage(0);
    const Bytes second = canMessage(1);
    payload.insert(payload.end(), second.begin(), second.end());
    payload.resize(64 << 20, 0);
    Bytes file = fileHeader();
    const Bytes c = container(payload, 2);
    file.insert(file.end(), c.begin(), c.end());
    test_support::TempDir dir;
    const std::string path = dir.file("zeros.blf");
    test_support::writeFile(path, file);

    File blf;
    blf.open(path, std::ios_base::in);
    std::vector<std::unique_ptr<ObjectHeaderBase>> objects;
    while (ObjectHeaderBase* object = blf.read()) objects.emplace_back(object);
    ASSERT_EQ(objects.size(), 2u);
    const auto damage = blf.damage();
    ASSERT_TRUE(damage);
    EXPECT_EQ(damage->container.number, 1u);
    EXPECT_EQ(damage->reason, "ObjectHeaderBase::read(): Object signature doesn't match at this position.");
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
