// The application text, variable and marker classes: every class read from a
// patterned block and written back gives the same bytes, with its fields at
// their documented offsets, and what a round trip cannot show on its own.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "blf/AppText.h"
#include "blf/AppTrigger.h"
#include "blf/CanMessage.h"
#include "blf/DataLostBegin.h"
#include "blf/DataLostEnd.h"
#include "blf/DriverOverrun.h"
#include "blf/EnvironmentVariable.h"
#include "blf/EventComment.h"
#include "blf/Exception.h"
#include "blf/File.h"
#include "blf/GlobalMarker.h"
#include "blf/RealtimeClock.h"
#include "blf/SystemVariable.h"
#include "blf/WaterMarkEvent.h"
#include "blf_bytes.h"
#include "object_cases.h"
#include "roundtrip.h"
#include "test_support.h"

using namespace blf;
using namespace blf_test;

namespace {

// Text bytes as the unsigned values the patterned block holds.
uint8_t byteAt(const std::string& text, size_t i) { return static_cast<uint8_t>(text.at(i)); }

template <class Container>
Container patterned(size_t size, unsigned step) {
    Container c(size, 0);
    for (size_t i = 0; i < size; ++i) c[i] = static_cast<typename Container::value_type>(i * step + 1);
    return c;
}

// The padded classes cover objectSize % 4 of 0 to 3; the six fixed records
// are never padded.
std::vector<RoundTripCase> cases() {
    return {
        {"AppText", 65, 53, 32, u32At(40, 5),
         {field<AppText>(32, 4, [](auto& o) { return o.source; }),
          field<AppText>(36, 4, [](auto& o) { return o.sourceInfo; }),
          field<AppText>(40, 4, [](auto& o) { return o.textLength; }),
          field<AppText>(44, 4, [](auto& o) { return o.reserved; }),
          field<AppText>(48, 1, [](auto& o) { return byteAt(o.text, 0); }),
          field<AppText>(52, 1, [](auto& o) { return byteAt(o.text, 4); })},
         1},
        {"EventComment", 92, 52, 32, u32At(36, 4),
         {field<EventComment>(32, 4, [](auto& o) { return o.reserved1; }),
          field<EventComment>(36, 4, [](auto& o) { return o.textLength; }),
          field<EventComment>(40, 8, [](auto& o) { return o.reserved2; }),
          field<EventComment>(48, 1, [](auto& o) { return byteAt(o.text, 0); }),
          field<EventComment>(51, 1, [](auto& o) { return byteAt(o.text, 3); })},
         0},
        {"EnvironmentVariable of type 8", 8, 54, 32, joined(u32At(32, 3), u32At(36, 3)),
         {field<EnvironmentVariable>(32, 4, [](auto& o) { return o.nameLength; }),
          field<EnvironmentVariable>(36, 4, [](auto& o) { return o.dataLength; }),
          field<EnvironmentVariable>(40, 8, [](auto& o) { return o.reserved; }),
          field<EnvironmentVariable>(48, 1, [](auto& o) { return byteAt(o.name, 0); }),
          field<EnvironmentVariable>(50, 1, [](auto& o) { return byteAt(o.name, 2); }),
          field<EnvironmentVariable>(51, 1, [](auto& o) { return o.data.at(0); }),
          field<EnvironmentVariable>(53, 1, [](auto& o) { return o.data.at(2); })},
         2},
        {"SystemVariable", 72, 67, 32, joined(u32At(48, 2), u32At(52, 1)),
         {field<SystemVariable>(32, 4, [](auto& o) { return o.reserved1; }),
          field<SystemVariable>(36, 4, [](auto& o) { return o.reserved2; }),
          field<SystemVariable>(40, 8, [](auto& o) { return o.reserved3; }),
          field<SystemVariable>(48, 4, [](auto& o) { return o.nameLength; }),
          field<SystemVariable>(52, 4, [](auto& o) { return o.dataLength; }),
          field<SystemVariable>(56, 8, [](auto& o) { return o.reserved4; }),
          field<SystemVariable>(64, 1, [](auto& o) { return byteAt(o.name, 0); }),
          field<SystemVariable>(65, 1, [](auto& o) { return byteAt(o.name, 1); }),
          field<SystemVariable>(66, 1, [](auto& o) { return o.data.at(0); })},
         3},
        {"GlobalMarker", 96, 78, 32, joined(u32At(48, 1), u32At(52, 2), u32At(56, 3)),
         {field<GlobalMarker>(32, 4, [](auto& o) { return o.reserved1; }),
          field<GlobalMarker>(36, 4, [](auto& o) { return o.reserved2; }),
          field<GlobalMarker>(40, 4, [](auto& o) { return o.reserved3; }),
          field<GlobalMarker>(44, 1, [](auto& o) { return o.reserved4; }),
          field<GlobalMarker>(45, 1, [](auto& o) { return o.reserved5; }),
          field<GlobalMarker>(46, 2, [](auto& o) { return o.reserved6; }),
          field<GlobalMarker>(48, 4, [](auto& o) { return o.text1Length; }),
          field<GlobalMarker>(52, 4, [](auto& o) { return o.text2Length; }),
          field<GlobalMarker>(56, 4, [](auto& o) { return o.text3Length; }),
          field<GlobalMarker>(60, 4, [](auto& o) { return o.reserved7; }),
          field<GlobalMarker>(64, 8, [](auto& o) { return o.reserved8; }),
          field<GlobalMarker>(72, 1, [](auto& o) { return byteAt(o.text1, 0); }),
          field<GlobalMarker>(73, 1, [](auto& o) { return byteAt(o.text2, 0); }),
          field<GlobalMarker>(74, 1, [](auto& o) { return byteAt(o.text2, 1); }),
          field<GlobalMarker>(75, 1, [](auto& o) { return byteAt(o.text3, 0); }),
          field<GlobalMarker>(77, 1, [](auto& o) { return byteAt(o.text3, 2); })},
         2},
        {"AppTrigger", 5, 56, 32, {},
         {field<AppTrigger>(32, 8, [](auto& o) { return o.reserved1; }),
          field<AppTrigger>(40, 8, [](auto& o) { return o.reserved2; }),
          field<AppTrigger>(48, 2, [](auto& o) { return o.reserved3; }),
          field<AppTrigger>(50, 2, [](auto& o) { return o.reserved4; }),
          field<AppTrigger>(52, 4, [](auto& o) { return o.reserved5; })},
         0},
        {"RealtimeClock", 51, 48, 32, {},
         {field<RealtimeClock>(32, 8, [](auto& o) { return o.reserved1; }),
          field<RealtimeClock>(40, 8, [](auto& o) { return o.reserved2; })},
         0},
        {"DriverOverrun", 91, 40, 32, {},
         {field<DriverOverrun>(32, 4, [](auto& o) { return o.reserved1; }),
          field<DriverOverrun>(36, 2, [](auto& o) { return o.reserved2; }),
          field<DriverOverrun>(38, 2, [](auto& o) { return o.reserved3; })},
         0},
        {"DataLostBegin", 125, 36, 32, {},
         {field<DataLostBegin>(32, 4, [](auto& o) { return o.reserved; })},
         0},
        {"DataLostEnd", 126, 48, 32, {},
         {field<DataLostEnd>(32, 4, [](auto& o) { return o.reserved1; }),
          field<DataLostEnd>(36, 8, [](auto& o) { return o.reserved2; }),
          field<DataLostEnd>(44, 4, [](auto& o) { return o.reserved3; })},
         0},
        {"WaterMarkEvent", 127, 40, 32, {},
         {field<WaterMarkEvent>(32, 4, [](auto& o) { return o.reserved1; }),
          field<WaterMarkEvent>(36, 4, [](auto& o) { return o.reserved2; })},
         0},
    };
}

// Run by the one round-trip test over every family's cases.
const bool registered = registerRoundTrips(cases);

// Objects built by a program; every class here is padded, with objectSize % 4
// zero bytes.
std::vector<BuiltCase> builtCases() {
    return {
        {"AppTextWithStaleLength",
         [] {
             auto o = std::make_unique<AppText>();
             o->text = "hello";
             o->textLength = 99;
             return o;
         },
         53, 1, {{40, 5}}, {}},
        {"EmptyAppText", [] { return std::make_unique<AppText>(); }, 48, 0, {{40, 0}}, {}},
        {"EventComment",
         [] {
             auto o = std::make_unique<EventComment>();
             o->text = "abc";
             o->textLength = 1;
             return o;
         },
         51, 3, {{36, 3}}, {}},
        {"EnvironmentVariable",
         [] {
             auto o = std::make_unique<EnvironmentVariable>();
             o->objectType = ObjectType::EnvironmentVariableKind3;
             o->name = "ab";
             o->data = {1, 2, 3, 4};
             o->dataLength = 1000;
             return o;
         },
         54, 2, {{32, 2}, {36, 4}}, {}},
        {"EmptySystemVariable", [] { return std::make_unique<SystemVariable>(); }, 64, 0, {{48, 0}, {52, 0}}, {}},
        {"SystemVariable",
         [] {
             auto o = std::make_unique<SystemVariable>();
             o->name = "x";
             o->nameLength = 7;
             return o;
         },
         65, 1, {{48, 1}, {52, 0}}, {}},
    };
}

class BuiltAppObject : public ::testing::TestWithParam<BuiltCase> {};

TEST_P(BuiltAppObject, WritesWhatItSizesAndReadsBackUnchanged) { checkBuilt(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, BuiltAppObject, ::testing::ValuesIn(builtCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A length that reaches beyond the object cuts its part at the object's end,
// each length counted after the parts before it: the part keeps the bytes
// that are there, nothing is allocated beyond the object, and the object
// after it is read as if nothing had happened. Every class here is padded,
// with objectSize % 4 zero bytes.
class LengthBeyondObject : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LengthBeyondObject, IsCutAtTheObjectsEnd) {
    const LengthCase& c = GetParam();
    Bytes stream = lengthObject(c);
    const Bytes next = canMessage(0x123);
    stream.insert(stream.end(), next.begin(), next.end());

    const auto objects = readStream(stream);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(static_cast<uint32_t>(objects[0]->objectType), c.type);
    auto* m = dynamic_cast<CanMessage*>(objects[1].get());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->id, 0x123u);
}

TEST(LengthBeyondObject, KeepsTheStatedLengthAndTheBytesThatAreThere) {
    Bytes raw = rawObject(65, 53, Bytes(21, 0x41));
    putU32(raw, 40, 6);  // one text byte more than the object holds
    auto object = readObject(raw);
    auto& text = dynamic_cast<AppText&>(*object);
    EXPECT_EQ(text.textLength, 6u);
    EXPECT_EQ(text.text, "AAAAA");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LengthBeyondObject,
    ::testing::Values(LengthCase{"AppTextOneByteTooLong", 65, 53, {{40, 6}}, 1},
                      LengthCase{"AppTextLengthNearFourGigabytes", 65, 48, {{40, 0xFFFFFFFFu}}},
                      LengthCase{"EventComment", 92, 60, {{36, 13}}},
                      LengthCase{"EnvironmentVariableName", 6, 52, {{32, 5}, {36, 0}}},
                      LengthCase{"EnvironmentVariableDataAfterName", 9, 56, {{32, 4}, {36, 5}}},
                      LengthCase{"EnvironmentVariableLengthsWrappingTo32Bits", 7, 56,
                                 {{32, 0x80000000u}, {36, 0x80000008u}}},
                      LengthCase{"SystemVariableName", 72, 64, {{48, 1}, {52, 0}}},
                      LengthCase{"SystemVariableData", 72, 70, {{48, 2}, {52, 0xFFFFFFFFu}}, 2},
                      LengthCase{"GlobalMarkerThirdText", 96, 78, {{48, 1}, {52, 2}, {56, 4}}, 2},
                      LengthCase{"GlobalMarkerLengthsWrappingTo32Bits", 96, 72,
                                 {{48, 0x80000000u}, {52, 0x80000000u}, {56, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A marker's lengths are kept by its owner: writing uses them as they stand,
// takes at most a text's own bytes and fills the rest of the stated length
// with zeros, so objectSize always matches the bytes written.
struct MarkerCase {
    const char* name;
    std::array<std::string, 3> texts;
    std::array<uint32_t, 3> lengths;
    std::string written;  // the three parts as they appear after the fixed fields
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

class MarkerWrite : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerWrite, WritesExactlyTheStatedLengths) {
    const MarkerCase& c = GetParam();
    GlobalMarker marker;
    marker.text1 = c.texts[0];
    marker.text2 = c.texts[1];
    marker.text3 = c.texts[2];
    marker.text1Length = c.lengths[0];
    marker.text2Length = c.lengths[1];
    marker.text3Length = c.lengths[2];

    const uint32_t objectSize = 72 + static_cast<uint32_t>(c.written.size());
    EXPECT_EQ(marker.calculateObjectSize(), objectSize);
    const Bytes bytes = bytesOf(marker);
    ASSERT_EQ(bytes.size(), objectSize + objectSize % 4);
    EXPECT_EQ(getU32(bytes, 8), objectSize);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(getU32(bytes, 48 + 4 * i), c.lengths[i]);
    EXPECT_EQ(std::string(bytes.begin() + 72, bytes.begin() + objectSize), c.written);
    for (size_t i = objectSize; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << "padding byte " << i;

    // The texts were not touched, and the written object reads back as written.
    EXPECT_EQ(marker.text1, c.texts[0]);
    auto again = readObject(bytes);
    ASSERT_TRUE(again);
    const auto& read = dynamic_cast<const GlobalMarker&>(*again);
    EXPECT_EQ(read.text1 + read.text2 + read.text3, c.written);
    EXPECT_EQ(bytesOf(*again), bytes);
}

const std::string longText = "a text longer than the inline buffer";

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerWrite,
    ::testing::Values(
        MarkerCase{"LengthsMatchTheTexts", {"A", "BC", "DEF"}, {1, 2, 3}, "ABCDEF"},
        MarkerCase{"LongerLengthsAreZeroFilled", {"A", "", longText}, {3, 2, 40},
                   std::string("A\0\0\0\0", 5) + longText + std::string(4, '\0')},
        MarkerCase{"ShorterLengthsCutTheTexts", {"ABCDEF", longText, "xyz"}, {2, 6, 0}, "AB" + longText.substr(0, 6)},
        MarkerCase{"LengthsNotDerivedFromTheTexts", {"ABC", "DEF", "GHI"}, {0, 0, 0}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarkerWrite, LengthsBeyondWhatAnObjectHoldsAreRefusedBeforeFilling) {
    GlobalMarker marker;
    marker.text1 = "A";
    marker.text1Length = 16;
    marker.text2Length = 0xFFFFFFF0u;  // 72 + 16 + this exceeds a 32-bit objectSize
    marker.text3Length = 0xFFFFFFF0u;
    EXPECT_THROW(bytesOf(marker), Exception);

    // The refusal comes while the fields are written, before gigabytes of
    // zeros are piled up.
    Bytes out;
    FieldWriter writer(out);
    EXPECT_THROW(marker.serialize(writer), Exception);
    EXPECT_LT(out.capacity(), size_t{1} << 20);
}

// A marker whose stated lengths run past its object, as a damaged file holds
// it: reading keeps the stated lengths and cuts the texts at the object's
// end; written back, it is the object that was read, with length fields
// that count what its texts hold, never grown to the lengths it stated.
struct CutMarkerCase {
    const char* name;
    uint32_t objectSize;
    std::array<uint32_t, 3> stated;
    std::array<uint32_t, 3> held;  // what the texts hold, so the lengths written back
};

void PrintTo(const CutMarkerCase& c, std::ostream* os) { *os << c.name; }

// The marker's bytes: counting text bytes and the given lengths, then its padding.
Bytes markerObject(uint32_t objectSize, const std::array<uint32_t, 3>& lengths) {
    Bytes raw = rawObject(96, objectSize, counting(objectSize - 32));
    for (size_t i = 0; i < 3; ++i) putU32(raw, 48 + 4 * i, lengths[i]);
    raw.resize(raw.size() + objectSize % 4, 0);
    return raw;
}

class CutMarker : public ::testing::TestWithParam<CutMarkerCase> {};

TEST_P(CutMarker, IsWrittenBackAsItWasRead) {
    const CutMarkerCase& c = GetParam();
    const Bytes raw = markerObject(c.objectSize, c.stated);

    bool good = false;
    auto object = readObject(raw, &good);
    ASSERT_TRUE(object);
    EXPECT_TRUE(good);
    auto& marker = dynamic_cast<GlobalMarker&>(*object);
    EXPECT_EQ(marker.text1Length, c.stated[0]);
    EXPECT_EQ(marker.text2Length, c.stated[1]);
    EXPECT_EQ(marker.text3Length, c.stated[2]);
    EXPECT_EQ(marker.text1.size() + marker.text2.size() + marker.text3.size(), c.objectSize - 72);

    EXPECT_EQ(marker.calculateObjectSize(), c.objectSize);
    const Bytes written = bytesOf(marker);
    ASSERT_EQ(written.size(), raw.size());
    EXPECT_EQ(written, markerObject(c.objectSize, c.held));
    EXPECT_EQ(marker.calculateObjectSize(), c.objectSize);

    auto again = readObject(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(bytesOf(*again), written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutMarker,
    ::testing::Values(CutMarkerCase{"ThirdTextOneByteShort", 78, {1, 2, 4}, {1, 2, 3}},
                      CutMarkerCase{"SecondTextStatesGigabytes", 232, {100, 1300000000u, 5}, {100, 60, 0}},
                      CutMarkerCase{"FirstTextStatesGigabytes", 232, {1300000000u, 0, 0}, {160, 0, 0}},
                      CutMarkerCase{"PaddedMarkerCutInItsSecondText", 77, {2, 4, 1}, {2, 3, 0}},
                      CutMarkerCase{"LengthsBeyondAnyObjectTogether", 80, {0x80000000u, 0x80000000u, 8}, {8, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A marker read whole is its owner's again: lengths set afterwards are
// written as they stand.
TEST(MarkerWrite, MarkerReadWholeKeepsItsOwnersLengths) {
    auto object = readObject(markerObject(78, {1, 2, 3}));
    ASSERT_TRUE(object);
    auto& marker = dynamic_cast<GlobalMarker&>(*object);
    marker.text1Length = 4;
    const Bytes written = bytesOf(marker);
    ASSERT_EQ(written.size(), 81u + 1);
    EXPECT_EQ(getU32(written, 8), 81u);
    EXPECT_EQ(getU32(written, 48), 4u);
    EXPECT_EQ(std::string(written.begin() + 72, written.begin() + 81),
              marker.text1 + std::string(3, '\0') + marker.text2 + marker.text3);
}

TEST(AppObjectsInAFile, LargeTextsAndVariablesReadBackWhole) {
    // Parts of hundreds of kilobytes span several log containers; their odd
    // sizes make each object padded, and the object after them must still
    // be found where it begins.
    const std::string text = patterned<std::string>(500 * 1024 + 1, 7);
    const std::vector<uint8_t> data = patterned<std::vector<uint8_t>>(300 * 1024 + 2, 13);
    const std::string markerText = patterned<std::string>(200 * 1024 + 3, 3);

    test_support::TempDir dir;
    const std::string path = dir.file("app.blf");
    {
        File file;
        file.open(path, std::ios_base::out);
        ASSERT_TRUE(file.is_open());
        auto appText = new AppText;
        appText->source = AppTextSourceXmlChannels;
        appText->text = text;
        file.write(appText);
        auto variable = new EnvironmentVariable;
        variable->objectType = ObjectType::EnvironmentVariableKind4;
        variable->name = "v";
        variable->data = data;
        file.write(variable);
        auto marker = new GlobalMarker;
        marker->text2 = markerText;
        marker->text2Length = static_cast<uint32_t>(markerText.size());
        file.write(marker);
        auto last = new CanMessage;
        last->id = 0x1234;
        file.write(last);
        file.close();
    }

    const auto objects = readAll(path);
    ASSERT_EQ(objects.size(), 4u);
    const auto& appText = dynamic_cast<const AppText&>(*objects[0]);
    EXPECT_EQ(appText.source, AppTextSourceXmlChannels);
    EXPECT_EQ(appText.objectSize % 4, 1u);
    EXPECT_TRUE(appText.text == text);
    const auto& variable = dynamic_cast<const EnvironmentVariable&>(*objects[1]);
    EXPECT_EQ(variable.objectType, ObjectType::EnvironmentVariableKind4);
    EXPECT_EQ(variable.objectSize % 4, 3u);
    EXPECT_EQ(variable.name, "v");
    EXPECT_TRUE(variable.data == data);
    const auto& marker = dynamic_cast<const GlobalMarker&>(*objects[2]);
    EXPECT_EQ(marker.objectSize % 4, 3u);
    EXPECT_TRUE(marker.text2 == markerText);
    EXPECT_EQ(dynamic_cast<const CanMessage&>(*objects[3]).id, 0x1234u);
}

// A file holding a damaged marker among CAN frames, read object by object
// and written back through the library, gives a file no larger than itself:
// the marker stays the size it was read with.
TEST(AppObjectsInAFile, DamagedMarkerIsWrittenBackNoLarger) {
    Bytes stream;
    for (uint32_t id : {1u, 2u}) {
        const Bytes frame = canMessage(id);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    const Bytes marker = markerObject(232, {100, 5000000, 5});  // states megabytes, holds 160 bytes
    stream.insert(stream.end(), marker.begin(), marker.end());
    const Bytes last = canMessage(3);
    stream.insert(stream.end(), last.begin(), last.end());

    test_support::TempDir dir;
    const std::string input = dir.file("damaged.blf");
    const std::string output = dir.file("rewritten.blf");
    test_support::writeFile(input, blfFile(stream));
    {
        File in;
        in.open(input, std::ios_base::in);
        ASSERT_TRUE(in.is_open());
        File out;
        out.compressionLevel = 0;  // stored containers, as in the input
        out.writeRestorePoints = false;
        out.open(output, std::ios_base::out);
        ASSERT_TRUE(out.is_open());
        while (ObjectHeaderBase* object = in.read()) out.write(object);
        out.close();
    }

    EXPECT_LE(test_support::readFile(output).size(), test_support::readFile(input).size());
    const auto objects = readAll(output);
    ASSERT_EQ(objects.size(), 4u);
    auto& rewritten = dynamic_cast<GlobalMarker&>(*objects[2]);
    EXPECT_EQ(rewritten.objectSize, 232u);
    EXPECT_EQ(bytesOf(rewritten), markerObject(232, {100, 60, 0}));
    EXPECT_EQ(dynamic_cast<const CanMessage&>(*objects[3]).id, 3u);
}

}  // namespace
