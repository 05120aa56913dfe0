// Files that hold an object of every type the library knows, each followed by
// a CAN frame: whatever lies between them, every CAN frame comes through and
// every object is read as its class.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "blf/CanMessage.h"
#include "blf/File.h"
#include "blf_bytes.h"
#include "roundtrip.h"
#include "test_support.h"

using namespace blf;
using namespace blf_test;

namespace {

std::set<uint32_t> knownTypes() {
    std::set<uint32_t> types;
    for (uint32_t t = 0; t <= 131; ++t) {
        std::unique_ptr<ObjectHeaderBase> object(File::createObject(static_cast<ObjectType>(t)));
        if (object) types.insert(t);
    }
    return types;
}

// The CAN frame behind the object of index i.
bool isMarker(const ObjectHeaderBase& object, uint32_t i) {
    const auto* m = dynamic_cast<const CanMessage*>(&object);
    return m && m->id == 0x100 + i && m->data[7] == static_cast<uint8_t>(0x100 + i);
}

TEST(AllTypes, TheLibraryKnowsOneHundredTwentyThreeTypes) { EXPECT_EQ(knownTypes().size(), 123u); }

// Objects laid out byte by byte from each family's patterned cases (odd sizes
// with their padding included), in small zlib containers so that objects
// straddle them: each reads as its class and writes back the bytes it came
// from.
// Each family's patterned cases, and for every number that a class serves
// beside the one its cases use (the kinds of EnvironmentVariable and
// J1708Message), a case of that class under that number.
std::vector<RoundTripCase> everyTypesCases() {
    std::vector<RoundTripCase> cases = allRoundTripCases();
    std::set<uint32_t> covered;
    for (const RoundTripCase& c : cases) covered.insert(c.type);
    for (uint32_t type : knownTypes()) {
        if (covered.count(type)) continue;
        std::unique_ptr<ObjectHeaderBase> wanted(File::createObject(static_cast<ObjectType>(type)));
        for (const RoundTripCase& c : allRoundTripCases()) {
            std::unique_ptr<ObjectHeaderBase> other(File::createObject(static_cast<ObjectType>(c.type)));
            if (typeid(*other) != typeid(*wanted)) continue;
            RoundTripCase retyped = c;
            retyped.type = type;
            cases.push_back(retyped);
            break;
        }
    }
    return cases;
}

TEST(AllTypes, ForeignLayoutsBetweenCanFramesReadAndWriteBackByteIdentical) {
    const std::vector<RoundTripCase> cases = everyTypesCases();
    std::set<uint32_t> covered;
    Bytes stream;
    std::vector<Bytes> expected;
    for (uint32_t i = 0; i < cases.size(); ++i) {
        const Bytes object = patternedObject(cases[i]);
        covered.insert(cases[i].type);
        expected.push_back(object);
        stream.insert(stream.end(), object.begin(), object.end());
        const Bytes marker = canMessage(0x100 + i);
        stream.insert(stream.end(), marker.begin(), marker.end());
    }
    EXPECT_EQ(covered, knownTypes());

    Bytes file = fileHeader();
    for (size_t at = 0; at < stream.size(); at += 333) {
        const Bytes part(stream.begin() + at, stream.begin() + std::min(stream.size(), at + 333));
        const Bytes c = container(part, 2);
        file.insert(file.end(), c.begin(), c.end());
    }
    test_support::TempDir dir;
    const std::string path = dir.file("foreign.blf");
    test_support::writeFile(path, file);

    const auto objects = readAll(path);
    ASSERT_EQ(objects.size(), 2 * cases.size());
    for (uint32_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const ObjectHeaderBase& object = *objects[2 * i];
        EXPECT_EQ(static_cast<uint32_t>(object.objectType), cases[i].type);
        EXPECT_EQ(bytesOf(const_cast<ObjectHeaderBase&>(object)), expected[i]);
        EXPECT_TRUE(isMarker(*objects[2 * i + 1], i));
    }
}

// A fresh object of every type, written by the library, each followed by a
// CAN frame: read back in order, every one of its class.
TEST(AllTypes, LibraryWrittenFileReadsBackInOrder) {
    const std::set<uint32_t> types = knownTypes();
    test_support::TempDir dir;
    const std::string path = dir.file("every.blf");
    std::vector<Bytes> expected;
    {
        File file;
        file.setDefaultLogContainerSize(1000);
        file.open(path, std::ios_base::out);
        ASSERT_TRUE(file.is_open());
        uint32_t i = 0;
        for (uint32_t type : types) {
            ObjectHeaderBase* object = File::createObject(static_cast<ObjectType>(type));
            // Classes serving several numbers write the number they are given.
            object->objectType = static_cast<ObjectType>(type);
            expected.push_back(bytesOf(*object));
            file.write(object);
            auto* marker = new CanMessage;
            marker->id = 0x100 + i;
            marker->dlc = 8;
            marker->data = {1, 2, 3, 4, 5, 6, 7, static_cast<uint8_t>(0x100 + i)};
            file.write(marker);
            ++i;
        }
        file.close();
    }
    const auto objects = readAll(path);
    ASSERT_EQ(objects.size(), 2 * types.size());
    uint32_t i = 0;
    for (uint32_t type : types) {
        SCOPED_TRACE(type);
        const ObjectHeaderBase& object = *objects[2 * i];
        EXPECT_EQ(static_cast<uint32_t>(object.objectType), type);
        std::unique_ptr<ObjectHeaderBase> fresh(File::createObject(static_cast<ObjectType>(type)));
        EXPECT_EQ(typeid(object), typeid(*fresh));
        EXPECT_EQ(bytesOf(const_cast<ObjectHeaderBase&>(object)), expected[i]);
        EXPECT_TRUE(isMarker(*objects[2 * i + 1], i));
        ++i;
    }
}

}  // namespace
