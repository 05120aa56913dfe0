// The objects that the inflating threads find ahead in a container, and the
// reader that takes them only where it arrives at them itself: what it reads
// must be what it would read object by object, however the containers cut
// the stream and whatever the bytes of an object look like.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blf/AppText.h"
#include "blf/CanFdMessage64.h"
#include "blf/File.h"
#include "blf/LogContainer.h"
#include "blf_bytes.h"

using namespace blf;
using namespace blf_test;

namespace {

void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// A CAN FD frame whose 64 data bytes hold, from `at` on, a whole CAN frame
// object: an object inside the data, found by whoever searches the bytes.
Bytes canFdHoldingAnObject(uint32_t id, size_t at) {
    CanFdMessage64 m;
    m.id = id;
    m.channel = 1;
    m.dataLength = 15;
    m.data = counting(64, 0x40);
    const Bytes inside = canMessage(0x7FF);
    std::copy(inside.begin(), inside.end(), m.data.begin() + static_cast<std::ptrdiff_t>(at));
    return bytesOf(m);
}

// An AppText whose size needs `padding` bytes after it, written with them.
Bytes appText(size_t padding) {
    AppText text;
    text.text = std::string(4 + padding, 'L');
    return bytesOf(text);
}

std::vector<LogContainer::ObjectSpan> spansOf(const Bytes& payload) {
    LogContainer container;
    container.uncompressedData = payload;
    File::findObjects(container);
    return container.objectSpans;
}

struct Span {
    uint32_t offset, size, padding;
};

struct FindCase {
    const char* name;
    Bytes payload;
    std::vector<Span> spans;
};

std::vector<FindCase> findCases() {
    const Bytes can1 = canMessage(1), can2 = canMessage(2);
    std::vector<FindCase> cases;
    {
        // The rest of an object before, with an 'L' and a signature whose
        // type has no class in it.
        Bytes rest = {'L', 'O', 'B', 'x', 'L'};
        append(rest, rawObject(26, 40, Bytes(8, 0)));
        append(rest, can1);
        append(rest, can2);
        cases.push_back({"StartsAtTheFirstSoundObject", rest, {{45, 48, 0}, {93, 48, 0}}});
    }
    for (size_t padding : {1u, 2u, 3u}) {
        Bytes payload = appText(padding);
        const auto size = static_cast<uint32_t>(payload.size() - padding);
        append(payload, can1);
        cases.push_back({"KeepsThePaddingOfAPaddedClass", payload, {{0, size, static_cast<uint32_t>(padding)},
                                                                      {size + static_cast<uint32_t>(padding), 48, 0}}});
    }
    {
        Bytes payload = can1;
        append(payload, Bytes(can2.begin(), can2.begin() + 20));
        cases.push_back({"EndsBeforeAnObjectThatPassesTheContainer", payload, {{0, 48, 0}}});
    }
    {
        Bytes payload = can1;
        append(payload, rawObject(26, 40, Bytes(8, 0)));
        append(payload, can2);
        cases.push_back({"EndsAtAnObjectWithoutAClass", payload, {{0, 48, 0}}});
    }
    {
        Bytes payload = can1;
        Bytes tooSmall = can2;
        putU32(tooSmall, 8, 24);
        append(payload, tooSmall);
        cases.push_back({"EndsAtAnObjectSmallerThanItsHeader", payload, {{0, 48, 0}}});
    }
    cases.push_back({"FindsNothingInBytesWithoutObjects", Bytes(300, 'L'), {}});
    cases.push_back({"FindsNothingInAnEmptyContainer", Bytes(), {}});
    return cases;
}

class FindObjects : public testing::TestWithParam<FindCase> {};

TEST_P(FindObjects, ListsTheObjectsAReaderWouldTakeWhole) {
    const FindCase& c = GetParam();
    const auto spans = spansOf(c.payload);
    ASSERT_EQ(spans.size(), c.spans.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].offset, c.spans[i].offset) << i;
        EXPECT_EQ(spans[i].size, c.spans[i].size) << i;
        EXPECT_EQ(spans[i].padding, c.spans[i].padding) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FindObjects, testing::ValuesIn(findCases()),
                         [](const testing::TestParamInfo<FindCase>& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

// Objects inside the data of a frame (one ending where the frame does, so
// that what is found from it joins the real objects), padded objects and an
// object without a class, cut by containers of every size from smaller than
// one object to several: each container's first found object is sometimes
// the one inside the data. Every object comes out once, as written, in order.
TEST(FoundObjects, TheReaderTakesWhatItWouldTakeObjectByObject) {
    std::vector<Bytes> objects = {canMessage(1), canFdHoldingAnObject(2, 4), canMessage(3),
                                  canFdHoldingAnObject(4, 16), appText(1), canMessage(5), appText(3),
                                  canMessage(6)};
    Bytes stream;
    for (size_t i = 0; i < objects.size(); ++i) {
        append(stream, objects[i]);
        if (i == 5) {
            Bytes unknown = rawObject(26, 41, Bytes(9, 'L'));
            unknown.resize(44, 0);
            append(stream, unknown);
        }
    }
    for (const Bytes& object : objects) append(stream, object);  // a second round, other cuts

    for (size_t containerSize = 20; containerSize <= 420; containerSize += 7) {
        const auto read = readStream(stream, containerSize);
        ASSERT_EQ(read.size(), 2 * objects.size()) << "containers of " << containerSize;
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(bytesOf(*read[i]), objects[i % objects.size()]) << "object " << i << ", containers of " << containerSize;
        }
    }
}

}  // namespace
