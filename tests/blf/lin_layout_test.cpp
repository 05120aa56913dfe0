// LIN objects whose objectSize differs from their full layout: optional
// trailing fields are part of an object exactly when its objectSize has room
// for them, and nothing is read from beyond an object, however short it is.

#include <gtest/gtest.h>

#include "blf/LinMessage.h"
#include "blf/LinMessage2.h"
#include "blf/LinSendError2.h"
#include "blf_bytes.h"

using namespace blf;
using namespace blf_test;

namespace {

// What decides the optional fields: extensionLevel of LinMessage2,
// hasExtension (0 or 1) of the other two classes.
int optionalPart(const ObjectHeaderBase& object) {
    if (auto* m = dynamic_cast<const LinMessage*>(&object)) return m->hasExtension;
    if (auto* e = dynamic_cast<const LinSendError2*>(&object)) return e->hasExtension;
    return dynamic_cast<const LinMessage2&>(object).extensionLevel;
}

struct OptionalCase {
    const char* name;
    uint32_t type;
    uint32_t objectSize;
    int optionalPart;
    uint32_t decoded;  // the bytes the class reads, sizes and writes back
};

void PrintTo(const OptionalCase& c, std::ostream* os) { *os << c.name; }

class LinOptionalFields : public ::testing::TestWithParam<OptionalCase> {};

TEST_P(LinOptionalFields, PresentExactlyWhenTheObjectHasRoom) {
    const OptionalCase& c = GetParam();
    const Bytes raw = rawObject(c.type, c.objectSize, counting(c.objectSize - 32));
    Bytes stream = raw;
    stream.resize(raw.size() + 32, 0xEE);  // the next object's bytes
    bool good = false;
    auto object = readObject(stream, &good);
    ASSERT_TRUE(object);
    EXPECT_TRUE(good);
    EXPECT_EQ(optionalPart(*object), c.optionalPart);
    EXPECT_EQ(object->calculateObjectSize(), c.decoded);

    // Written back: the decoded bytes, fields the object did not hold as zero.
    Bytes expected(raw.begin(), raw.begin() + std::min(c.objectSize, c.decoded));
    expected.resize(c.decoded, 0);
    putU32(expected, 8, c.decoded);
    EXPECT_EQ(bytesOf(*object), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinOptionalFields,
    ::testing::Values(OptionalCase{"LinMessageWithoutRoom", 11, 52, 0, 52},
                      OptionalCase{"LinMessageThreeBytesShortOfTheExtension", 11, 55, 0, 52},
                      OptionalCase{"LinMessageExtensionFillsTheObject", 11, 56, 1, 56},
                      OptionalCase{"LinMessageRoomToSpare", 11, 60, 1, 56},
                      OptionalCase{"LinMessageCutInsideItsData", 11, 40, 0, 52},
                      OptionalCase{"LinSendError2WithoutRoom", 58, 100, 0, 100},
                      OptionalCase{"LinSendError2OneByteShortOfTheExtension", 58, 103, 0, 100},
                      OptionalCase{"LinSendError2ExtensionFillsTheObject", 58, 104, 1, 104},
                      OptionalCase{"LinMessage2Level1", 57, 164, 1, 164},
                      OptionalCase{"LinMessage2Level1OneByteShortOfExtension1", 57, 167, 1, 164},
                      OptionalCase{"LinMessage2Extension1FillsTheObject", 57, 168, 2, 168},
                      OptionalCase{"LinMessage2Level2OneByteShortOfTheRest", 57, 183, 2, 168},
                      OptionalCase{"LinMessage2AllExtensionsFillTheObject", 57, 184, 3, 184},
                      OptionalCase{"LinMessage2RoomToSpare", 57, 190, 3, 184},
                      OptionalCase{"LinMessage2CutInsideItsData", 57, 148, 1, 164}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinOptionalFields, WritingFollowsWhatTheProgramChose) {
    LinMessage2 message2;
    for (auto [level, size] : {std::pair{0, 164u}, {1, 164u}, {2, 168u}, {3, 184u}, {200, 184u}}) {
        message2.extensionLevel = static_cast<uint8_t>(level);
        EXPECT_EQ(message2.calculateObjectSize(), size) << "level " << level;
        EXPECT_EQ(bytesOf(message2).size(), size) << "level " << level;
        EXPECT_EQ(message2.objectSize, size) << "level " << level;
    }

    LinMessage message;
    message.extension = 0x01020304;
    EXPECT_EQ(bytesOf(message).size(), 52u);
    message.hasExtension = true;
    const Bytes withExtension = bytesOf(message);
    ASSERT_EQ(withExtension.size(), 56u);
    EXPECT_EQ(getU32(withExtension, 52), 0x01020304u);

    LinSendError2 sendError;
    EXPECT_EQ(bytesOf(sendError).size(), 100u);
    sendError.hasExtension = true;
    EXPECT_EQ(bytesOf(sendError).size(), 104u);
}

}  // namespace
