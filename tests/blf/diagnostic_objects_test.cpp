// The test, diagnostic, function bus, trigger, distributed object and
// attribute classes: every class read from a patterned block and written
// back gives the same bytes, with its fields at their documented offsets and
// no padding whatever its size; then what a round trip cannot show.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "blf/Archive.h"
#include "blf/AttributeEvent.h"
#include "blf/DiagRequestInterpretation.h"
#include "blf/DistributedObjectMember.h"
#include "blf/Exception.h"
#include "blf/FunctionBus.h"
#include "blf/TestStructure.h"
#include "blf/TriggerCondition.h"
#include "blf_bytes.h"
#include "object_cases.h"
#include "roundtrip.h"

using namespace blf;
using namespace blf_test;

namespace {

// Reads one character of a std::string text as the byte it occupies in the object. at() throws
// std::out_of_range when the text is shorter, so a text read with the wrong length fails the case
// instead of reading past it. The cast makes characters above 0x7F compare as unsigned bytes.
uint8_t byteAt(const std::string& text, size_t i) { return static_cast<uint8_t>(text.at(i)); }

// FunctionBus and DistributedObjectMember share their layout.
template <class T>
RoundTripCase textAndData(const char* name, uint32_t type, uint32_t textLength, uint32_t dataLength) {
    // The fixed part ends at 48, and the text and then the data follow with nothing between them.
    // FunctionBus with 3 and 2 gives 53 and without parts 48; DistributedObjectMember with 1 and 0
    // gives 49, and with 0 and 6 gives 54.
    const uint32_t size = 48 + textLength + dataLength;
    // The overrides write the two lengths into the patterned block at 40 and 44, so the block
    // states what size holds. The final 0 matches that these classes carry no padding.
    RoundTripCase c{name, type, size, 32, joined(u32At(40, textLength), u32At(44, dataLength)),
                    {field<T>(32, 4, [](auto& o) { return o.reserved1; }),
                     field<T>(36, 4, [](auto& o) { return o.reserved2; }),
                     field<T>(40, 4, [](auto& o) { return o.textLength; }),
                     field<T>(44, 4, [](auto& o) { return o.dataLength; })},
                    0};
    // The text starts at 48, right after the two lengths, so its first byte is checked only when
    // the case has one.
    if (textLength) c.fields.push_back(field<T>(48, 1, [](auto& o) { return byteAt(o.text, 0); }));
    // The data closes the object, so its last byte sits at size - 1. For 3 and 2 that is byte 52:
    // the text takes 48 to 50 and the data 51 and 52.
    if (dataLength) c.fields.push_back(field<T>(size - 1, 1, [](auto& o) { return o.data.back(); }));
    return c;
}

// Sizes of every remainder modulo 4; none of these classes is padded.
std::vector<RoundTripCase> cases() {
    // TestStructure counts its texts in code units of two bytes after the fixed 60, so lengths 1,
    // 0 and 2 give 60 + 6 = 66, with text1 at 60 and text3 at 62 to 65. DiagRequestInterpretation
    // and TriggerCondition count bytes: 56 + 2 + 1 = 59 and 44 + 1 + 2 = 47. AttributeEvent lays
    // out text1, text2, text3 and data from 48, so lengths 1, 2, 0 and 3 put the data at 51 to 53.
    return {
        {"TestStructure with texts of 1, 0 and 2 code units", 118, 66, 32,
         joined(u32At(48, 1), u32At(52, 0), u32At(56, 2)),
         {field<TestStructure>(32, 4, [](auto& o) { return o.reserved1; }),
          field<TestStructure>(36, 2, [](auto& o) { return o.reserved2; }),
          field<TestStructure>(38, 2, [](auto& o) { return o.reserved3; }),
          field<TestStructure>(40, 4, [](auto& o) { return o.reserved4; }),
          field<TestStructure>(44, 2, [](auto& o) { return o.reserved5; }),
          field<TestStructure>(46, 2, [](auto& o) { return o.reserved6; }),
          field<TestStructure>(48, 4, [](auto& o) { return o.text1Length; }),
          field<TestStructure>(52, 4, [](auto& o) { return o.text2Length; }),
          field<TestStructure>(56, 4, [](auto& o) { return o.text3Length; }),
          field<TestStructure>(60, 2, [](auto& o) { return o.text1.at(0); }),
          field<TestStructure>(62, 2, [](auto& o) { return o.text3.at(0); }),
          field<TestStructure>(64, 2, [](auto& o) { return o.text3.at(1); })},
         0},
        {"TestStructure with a text of 3 code units", 118, 66, 32,
         joined(u32At(48, 0), u32At(52, 3), u32At(56, 0)),
         {field<TestStructure>(60, 2, [](auto& o) { return o.text2.at(0); }),
          field<TestStructure>(64, 2, [](auto& o) { return o.text2.at(2); })},
         0},
        {"DiagRequestInterpretation", 119, 59, 32, joined(u32At(44, 2), u32At(48, 1), u32At(52, 0)),
         {field<DiagRequestInterpretation>(32, 4, [](auto& o) { return o.reserved1; }),
          field<DiagRequestInterpretation>(36, 4, [](auto& o) { return o.reserved2; }),
          field<DiagRequestInterpretation>(40, 4, [](auto& o) { return o.reserved3; }),
          field<DiagRequestInterpretation>(44, 4, [](auto& o) { return o.text1Length; }),
          field<DiagRequestInterpretation>(48, 4, [](auto& o) { return o.text2Length; }),
          field<DiagRequestInterpretation>(52, 4, [](auto& o) { return o.text3Length; }),
          field<DiagRequestInterpretation>(56, 1, [](auto& o) { return byteAt(o.text1, 0); }),
          field<DiagRequestInterpretation>(57, 1, [](auto& o) { return byteAt(o.text1, 1); }),
          field<DiagRequestInterpretation>(58, 1, [](auto& o) { return byteAt(o.text2, 0); })},
         0},
        textAndData<FunctionBus>("FunctionBus", 124, 3, 2),
        textAndData<FunctionBus>("FunctionBus without parts", 124, 0, 0),
        textAndData<DistributedObjectMember>("DistributedObjectMember", 130, 1, 0),
        textAndData<DistributedObjectMember>("DistributedObjectMember with data only", 130, 0, 6),
        {"TriggerCondition with texts of 1 and 0 bytes", 128, 45, 32, joined(u32At(36, 1), u32At(40, 0)),
         {field<TriggerCondition>(32, 4, [](auto& o) { return o.reserved; }),
          field<TriggerCondition>(36, 4, [](auto& o) { return o.text1Length; }),
          field<TriggerCondition>(40, 4, [](auto& o) { return o.text2Length; }),
          field<TriggerCondition>(44, 1, [](auto& o) { return byteAt(o.text1, 0); })},
         0},
        {"TriggerCondition", 128, 47, 32, joined(u32At(36, 1), u32At(40, 2)),
         {field<TriggerCondition>(45, 1, [](auto& o) { return byteAt(o.text2, 0); }),
          field<TriggerCondition>(46, 1, [](auto& o) { return byteAt(o.text2, 1); })},
         0},
        {"AttributeEvent", 131, 54, 32, joined(u32At(32, 1), u32At(36, 2), u32At(40, 0), u32At(44, 3)),
         {field<AttributeEvent>(32, 4, [](auto& o) { return o.text1Length; }),
          field<AttributeEvent>(36, 4, [](auto& o) { return o.text2Length; }),
          field<AttributeEvent>(40, 4, [](auto& o) { return o.text3Length; }),
          field<AttributeEvent>(44, 4, [](auto& o) { return o.dataLength; }),
          field<AttributeEvent>(48, 1, [](auto& o) { return byteAt(o.text1, 0); }),
          field<AttributeEvent>(49, 1, [](auto& o) { return byteAt(o.text2, 0); }),
          field<AttributeEvent>(50, 1, [](auto& o) { return byteAt(o.text2, 1); }),
          field<AttributeEvent>(51, 1, [](auto& o) { return o.data.at(0); }),
          field<AttributeEvent>(53, 1, [](auto& o) { return o.data.at(2); })},
         0},
        {"AttributeEvent with a third text", 131, 52, 32,
         joined(u32At(32, 0), u32At(36, 0), u32At(40, 4), u32At(44, 0)),
         {field<AttributeEvent>(48, 1, [](auto& o) { return byteAt(o.text3, 0); }),
          field<AttributeEvent>(51, 1, [](auto& o) { return byteAt(o.text3, 3); })},
         0},
    };
}

// Run by the one round-trip test over every family's cases.
const bool registered = registerRoundTrips(cases);

// Hands back a default-constructed object behind the base pointer, so a BuiltCase can name a class
// as its factory and check what a new object sizes and writes.
template <class T>
std::unique_ptr<ObjectHeaderBase> fresh() {
    return std::make_unique<T>();
}

// Each case builds an object and then gives its expected size, the 32-bit values expected at given
// offsets and the single bytes expected at given offsets. Fresh objects have empty texts and data,
// so they write only their fixed parts: 60, 56, 48, 44, 48 and 48 bytes.
std::vector<BuiltCase> builtCases() {
    return {
        {"FreshTestStructure", fresh<TestStructure>, 60, 0, {{48, 0}, {52, 0}, {56, 0}}, {}},
        {"FreshDiagRequestInterpretation", fresh<DiagRequestInterpretation>, 56, 0, {{44, 0}, {48, 0}, {52, 0}}, {}},
        {"FreshFunctionBus", fresh<FunctionBus>, 48, 0, {{40, 0}, {44, 0}}, {}},
        {"FreshTriggerCondition", fresh<TriggerCondition>, 44, 0, {{36, 0}, {40, 0}}, {}},
        {"FreshDistributedObjectMember", fresh<DistributedObjectMember>, 48, 0, {{40, 0}, {44, 0}}, {}},
        {"FreshAttributeEvent", fresh<AttributeEvent>, 48, 0, {{32, 0}, {36, 0}, {40, 0}, {44, 0}}, {}},
        // Lengths count code units; each unit is written as two bytes,
        // low byte first.
        {"TestStructureCountsCodeUnits",
         [] {
             // The stored lengths are not what gets written: the written counts come from the
             // texts, so a text1Length of 40 comes out as 1.
             auto o = std::make_unique<TestStructure>();
             // U+00E9 is one UTF-16 unit, written E9 00 at 60 and 61.
             o->text1 = u"\u00e9";
             // U+1F600 becomes the pair D83D DE00, written 3D D8 00 DE at 62 to 65, which makes
             // the size 60 + 2 + 4 = 66.
             o->text3 = u"\U0001F600";  // one surrogate pair: two code units
             o->text1Length = 40;
             return o;
         },
         66, 0, {{48, 1}, {52, 0}, {56, 2}}, {{60, 0xE9}, {61, 0x00}, {62, 0x3D}, {63, 0xD8}, {64, 0x00}, {65, 0xDE}}},
        {"DiagRequestInterpretationWithStaleLengths",
         [] {
             // A text2 of 3 bytes gives 56 + 3 = 59 and a written text1Length of 0, not the stale
             // 7. Because text1 is empty, its bytes land at 56 to 58.
             auto o = std::make_unique<DiagRequestInterpretation>();
             o->text2 = "req";
             o->text1Length = 7;
             return o;
         },
         59, 0, {{44, 0}, {48, 3}, {52, 0}}, {{56, 'r'}, {58, 'q'}}},
        {"DistributedObjectMember",
         [] {
             // One text byte and two data bytes after the fixed 48 give 51, with 'm' at 48 and the
             // data at 49 and 50.
             auto o = std::make_unique<DistributedObjectMember>();
             o->text = "m";
             o->data = {9, 8};
             return o;
         },
         51, 0, {{40, 1}, {44, 2}}, {{48, 'm'}, {49, 9}, {50, 8}}},
        {"TriggerCondition",
         [] {
             // A text2Length of 3 with an empty text2 is written as 0, so only 'a' follows the
             // fixed 44 and the size is 45.
             auto o = std::make_unique<TriggerCondition>();
             o->text1 = "a";
             o->text2Length = 3;
             return o;
         },
         45, 0, {{36, 1}, {40, 0}}, {{44, 'a'}}},
    };
}

class BuiltDiagnosticObject : public ::testing::TestWithParam<BuiltCase> {};

TEST_P(BuiltDiagnosticObject, WritesWhatItSizesAndReadsBackUnchanged) { checkBuilt(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, BuiltDiagnosticObject, ::testing::ValuesIn(builtCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Each LengthCase gives an object type, an objectSize and 32-bit lengths at their offsets that
// together ask for more bytes than the object holds after its fixed part.
class DiagnosticLengthBeyondObject : public ::testing::TestWithParam<LengthCase> {};

TEST_P(DiagnosticLengthBeyondObject, TakesNothingBeyondTheObject) { checkTakesNothingBeyond(GetParam()); }

// The wrapping cases are built so that a sum kept in 32 bits would fit. 0xFFFFFFFF + 2 becomes 1,
// which is the one byte DiagRequestInterpretation has past 56. Two texts of 0x80000000 plus 8 data
// bytes become 8, exactly the room AttributeEvent has past 48 in 56 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiagnosticLengthBeyondObject,
    ::testing::Values(
        // Four bytes of room hold two code units, not three.
        LengthCase{"TestStructureCodeUnitsBeyond", 118, 64, {{48, 3}, {52, 0}, {56, 0}}},
        LengthCase{"TestStructureThirdTextBeyond", 118, 66, {{48, 1}, {52, 0}, {56, 3}}},
        // 2^31 code units are 2^32 bytes, which a 32-bit count takes for 0.
        LengthCase{"TestStructureBytesWrappingTo32Bits", 118, 60, {{48, 0x80000000u}, {52, 0}, {56, 0}}},
        LengthCase{"DiagRequestInterpretation", 119, 59, {{44, 2}, {48, 1}, {52, 1}}},
        LengthCase{"DiagRequestInterpretationWrapping", 119, 57, {{44, 0xFFFFFFFFu}, {48, 2}, {52, 0}}},
        LengthCase{"FunctionBusData", 124, 53, {{40, 3}, {44, 3}}},
        LengthCase{"DistributedObjectMemberNearFourGigabytes", 130, 48, {{40, 0}, {44, 0xFFFFFFFFu}}},
        LengthCase{"TriggerConditionSecondText", 128, 45, {{36, 1}, {40, 1}}},
        LengthCase{"AttributeEventData", 131, 54, {{32, 1}, {36, 2}, {40, 0}, {44, 4}}},
        LengthCase{"AttributeEventWrapping", 131, 56, {{32, 0x80000000u}, {36, 0x80000000u}, {40, 8}, {44, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every length of an attribute event is a 32-bit field: texts and data of
// 64 KiB and more are written whole, with their full lengths.
TEST(AttributeEvent, LengthsOfSixtyFourKilobytesAreWrittenInFull) {
    // Texts of 65536 and data of 65537 bytes sit just past what a 16-bit count holds. A count cut
    // to 16 bits would give 0 or 1, which would show in the length fields and in the bytes read
    // back.
    AttributeEvent event;
    event.text1 = std::string(65536, 'a');
    event.text2 = std::string(65536, 'b');
    event.text3 = std::string(65537, 'c');
    event.data.assign(65537, 0xD5);
    // Marks the end of text1 and text3 with a different character, so a boundary placed one byte
    // off reads back different.
    event.text1.back() = 'z';
    event.text3.back() = 'y';

    // 48 + 65536 + 65536 + 65537 + 65537 = 48 + 4 * 65536 + 2. That is 2 modulo 4, yet the bytes
    // must be exactly this long because the class adds no padding.
    const uint32_t size = 48 + 4 * 65536 + 2;
    EXPECT_EQ(event.calculateObjectSize(), size);
    const Bytes bytes = bytesOf(event);
    ASSERT_EQ(bytes.size(), size);
    EXPECT_EQ(getU32(bytes, 8), size);
    EXPECT_EQ(getU32(bytes, 32), 65536u);
    EXPECT_EQ(getU32(bytes, 36), 65536u);
    EXPECT_EQ(getU32(bytes, 40), 65537u);
    EXPECT_EQ(getU32(bytes, 44), 65537u);

    auto again = readObject(bytes);
    ASSERT_TRUE(again);
    const auto& read = dynamic_cast<const AttributeEvent&>(*again);
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing texts of 64 KiB each.
    EXPECT_TRUE(read.text1 == event.text1);
    EXPECT_TRUE(read.text2 == event.text2);
    EXPECT_TRUE(read.text3 == event.text3);
    EXPECT_TRUE(read.data == event.data);
}

// An object one byte larger than a 32-bit objectSize can describe is
// refused, rather than written with its size wrapped to 0; the refusal comes
// before the text is copied.
TEST(AttributeEvent, ObjectBeyondThirtyTwoBitSizeIsRefused) {
    AttributeEvent event;
    // 48 fixed bytes plus 2^32 - 48 text bytes make exactly 2^32, one more than 0xFFFFFFFF; the
    // text alone takes about 4 GiB of memory.
    event.text2.assign(size_t{0xFFFFFFFFu} + 1 - 48, 'x');

    // The sizer reports the full 2^32, where a 32-bit objectSize could only hold 0.
    blf::FieldSizer sizer;
    event.serialize(sizer);
    EXPECT_EQ(sizer.size(), uint64_t{1} << 32);
    EXPECT_THROW(bytesOf(event), Exception);

    // Writing field by field into an empty buffer must throw before the 4 GiB text is appended; a
    // capacity under 1 MiB shows that the text was never copied.
    Bytes out;
    FieldWriter writer(out);
    EXPECT_THROW(event.serialize(writer), Exception);
    EXPECT_LT(out.capacity(), size_t{1} << 20);
}

}  // namespace
