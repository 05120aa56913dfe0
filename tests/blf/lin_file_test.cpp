// LIN objects through the whole pipeline: a file that the library writes
// with CAN and LIN objects mixed reads back object for object, and objects
// from another writer whose sizes leave out or add trailing bytes keep the
// stream aligned up to its last object.

#include <gtest/gtest.h>

#include "blf/CanFdMessage64.h"
#include "blf/File.h"
#include "blf/LinMessage.h"
#include "blf/LinMessage2.h"
#include "blf_bytes.h"
#include "test_support.h"

using namespace blf;
using namespace blf_test;

namespace {

// An object of the given type and size whose fields all hold patterned bytes.
Bytes patternedObject(uint32_t type, uint32_t size, uint8_t start) {
    return rawObject(type, size, counting(size - 32, start));
}

TEST(LinFile, MixedCanAndLinObjectsReadBackObjectForObject) {
    // Every LIN class in each of its sizes, between CAN objects; the last
    // object ends with LinMessage2's first extension field.
    const std::vector<std::pair<uint32_t, uint32_t>> typeAndSize = {
        {1, 48},   {11, 52},  {11, 56},  {12, 56},  {13, 40},  {14, 48},  {15, 40},  {16, 40},
        {17, 40},  {18, 48},  {19, 40},  {20, 40},  {21, 40},  {42, 40},  {43, 40},  {54, 72},
        {86, 54},  {57, 164}, {57, 184}, {58, 100}, {58, 104}, {59, 72},  {60, 184}, {61, 184},
        {62, 56},  {63, 56},  {64, 56},  {75, 64},  {87, 64},  {88, 160}, {89, 56},  {100, 120},
        {105, 176}, {1, 48},  {57, 168}};
    std::vector<std::unique_ptr<ObjectHeaderBase>> objects;
    for (size_t i = 0; i < typeAndSize.size(); ++i) {
        const auto [type, size] = typeAndSize[i];
        objects.push_back(readObject(patternedObject(type, size, static_cast<uint8_t>(i * 11))));
        ASSERT_TRUE(objects.back()) << "type " << type;
    }
    auto fd = std::make_unique<CanFdMessage64>();
    fd->data.assign(12, 0x5C);
    objects.insert(objects.begin() + objects.size() / 2, std::move(fd));

    test_support::TempDir dir;
    const std::string path = dir.file("mixed.blf");
    std::vector<Bytes> expected;
    {
        File file;
        file.open(path, std::ios_base::out);
        ASSERT_TRUE(file.is_open());
        for (auto& object : objects) {
            expected.push_back(bytesOf(*object));
            file.write(object.release());
        }
        file.close();
    }

    const auto read = readAll(path);
    ASSERT_EQ(read.size(), expected.size());
    for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(bytesOf(*read[i]), expected[i]) << "object " << i;
    EXPECT_EQ(dynamic_cast<const LinMessage2&>(*read.back()).extensionLevel, 2);
}

TEST(LinFile, ObjectsFromAnotherWriterKeepTheStreamAligned) {
    // Sizes between the layouts: the trailing bytes that hold no whole
    // optional field are skipped, and nothing is taken from the next object.
    const Bytes shortOfExtension1 = patternedObject(57, 166, 0x10);
    const Bytes canAfterIt = patternedObject(1, 48, 0x80);
    const Bytes shortOfExtension = patternedObject(11, 55, 0x40);
    const Bytes lastAtLevel2 = patternedObject(57, 168, 0x60);
    Bytes stream;
    for (const Bytes* part : {&shortOfExtension1, &canAfterIt, &shortOfExtension, &canAfterIt, &lastAtLevel2})
        stream.insert(stream.end(), part->begin(), part->end());

    test_support::TempDir dir;
    const std::string path = dir.file("foreign.blf");
    test_support::writeFile(path, blfFile(stream, 100));  // objects straddle containers
    const auto objects = readAll(path);
    ASSERT_EQ(objects.size(), 5u);

    const auto& first = dynamic_cast<const LinMessage2&>(*objects[0]);
    EXPECT_EQ(first.extensionLevel, 1);
    EXPECT_EQ(first.extension1, 0u);
    EXPECT_EQ(first.checksum, shortOfExtension1[152] | shortOfExtension1[153] << 8);
    EXPECT_EQ(bytesOf(*objects[1]), canAfterIt);

    const auto& message = dynamic_cast<const LinMessage&>(*objects[2]);
    EXPECT_FALSE(message.hasExtension);
    EXPECT_EQ(message.extension, 0u);
    EXPECT_EQ(bytesOf(*objects[3]), canAfterIt);

    const auto& last = dynamic_cast<const LinMessage2&>(*objects[4]);
    EXPECT_EQ(last.extensionLevel, 2);
    EXPECT_EQ(bytesOf(*objects[4]), lastAtLevel2);
}

}  // namespace
