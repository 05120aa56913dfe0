// The four LIN event records: on their own they read, write and size their
// own fields alone; as the second base of an object, called through the
// record, the same operations act on the whole object.

#include <gtest/gtest.h>

#include <functional>

#include "blf/File.h"
#include "blf/LinBusEvent.h"
#include "blf/LinDatabyteTimestampEvent.h"
#include "blf/LinMessageDescriptor.h"
#include "blf/LinSynchFieldEvent.h"
#include "blf/UncompressedFile.h"
#include "blf_bytes.h"

using namespace blf;
using namespace blf_test;

namespace {

// A finished stream that holds `bytes`.
void fill(UncompressedFile& stream, const Bytes& bytes) {
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Setting the size after the write marks where the stream ends, so a record that asks for more
    // bytes than were filled leaves the stream not good, as the short-stream test expects.
    stream.setFileSize(static_cast<std::streamsize>(bytes.size()));
}

// Everything written to `stream`.
Bytes contents(UncompressedFile& stream) {
    // On a stream that has only been written to, the put position equals the number of bytes
    // written. The size is set to it so that the read that follows takes exactly those bytes.
    const auto size = static_cast<std::streamsize>(stream.tellp());
    stream.setFileSize(size);
    Bytes bytes(static_cast<size_t>(size));
    stream.read(reinterpret_cast<char*>(bytes.data()), size);
    return bytes;
}

// One standalone record. make returns it through its LinBusEvent base, so read, write and
// calculateObjectSize are called the way the object tests call them. size is the byte count the
// record alone must take.
struct RecordCase {
    const char* name;
    std::function<std::unique_ptr<LinBusEvent>()> make;
    uint32_t size;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class StandaloneLinRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(StandaloneLinRecord, ActsOnItsOwnFieldsAlone) {
    const RecordCase& c = GetParam();
    std::unique_ptr<LinBusEvent> record = c.make();
    EXPECT_EQ(record->calculateObjectSize(), c.size);

    // The record, then bytes of whatever follows it, which stay unread.
    const Bytes raw = counting(c.size + 8);
    UncompressedFile in;
    fill(in, raw);
    record->read(in);
    EXPECT_TRUE(in.good());
    // The read stops at the record's own size and leaves the eight trailing bytes for whatever
    // follows.
    EXPECT_EQ(in.tellg(), std::streampos(c.size));
    // channel sits at bytes 12 and 13 of each record here, low byte first.
    EXPECT_EQ(record->channel, raw[12] | raw[13] << 8);
    // Only a record that is a LinMessageDescriptor carries id, which is read from byte 37.
    if (auto* descriptor = dynamic_cast<LinMessageDescriptor*>(record.get())) {
        EXPECT_EQ(descriptor->id, raw[37]);
    }

    UncompressedFile out;
    record->write(out);
    // Writing gives back exactly the bytes the read took, with none of the trailing eight.
    EXPECT_EQ(contents(out), Bytes(raw.begin(), raw.begin() + c.size));
}

INSTANTIATE_TEST_SUITE_P(
    Records, StandaloneLinRecord,
    ::testing::Values(
        RecordCase{"LinBusEvent", [] { return std::make_unique<LinBusEvent>(); }, 16},
        RecordCase{"LinSynchFieldEvent", [] { return std::make_unique<LinSynchFieldEvent>(); }, 32},
        RecordCase{"LinMessageDescriptor", [] { return std::make_unique<LinMessageDescriptor>(); }, 40},
        RecordCase{"LinDatabyteTimestampEvent", [] { return std::make_unique<LinDatabyteTimestampEvent>(); }, 112}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandaloneLinRecord, StreamEndingInsideTheRecordShowsInItsState) {
    LinSynchFieldEvent record;
    UncompressedFile in;
    // Twenty bytes end inside the 32-byte LinSynchFieldEvent. channel at bytes 12 and 13 arrives,
    // while synchReserved2 lies past the end and keeps zero.
    fill(in, counting(20));
    record.read(in);
    EXPECT_FALSE(in.good());
    EXPECT_EQ(record.channel, 13 | 14 << 8);  // the fields that arrived
    EXPECT_EQ(record.synchReserved2, 0u);
}

// An object built on a record, reached through its LinBusEvent base.
struct ObjectCase {
    const char* name;
    uint32_t type;
    uint32_t size;
};

void PrintTo(const ObjectCase& c, std::ostream* os) { *os << c.name; }

class LinObjectThroughRecord : public ::testing::TestWithParam<ObjectCase> {};

TEST_P(LinObjectThroughRecord, ActsOnTheWholeObject) {
    const ObjectCase& c = GetParam();
    // createObject picks the class from the type number. The record is then reached by a
    // cross-cast, which fails the test for a class without a LinBusEvent base.
    std::unique_ptr<ObjectHeaderBase> object(File::createObject(static_cast<ObjectType>(c.type)));
    auto* record = dynamic_cast<LinBusEvent*>(object.get());
    ASSERT_TRUE(record);

    // The body is size - 32 pattern bytes, so the whole object is size bytes long.
    const Bytes raw = rawObject(c.type, c.size, counting(c.size - 32));
    Bytes stream = raw;
    stream.resize(raw.size() + 8, 0xEE);  // a neighbour that must stay unread
    UncompressedFile in;
    fill(in, stream);
    record->read(in);
    EXPECT_TRUE(in.good());
    // The read through the record consumes the whole object, not just the record's own bytes.
    EXPECT_EQ(in.tellg(), std::streampos(c.size));
    EXPECT_EQ(object->objectSize, c.size);
    // Offset 44 is 32 + 12: the record starts right after the 32-byte header, with channel at its
    // own offset 12.
    EXPECT_EQ(record->channel, raw[44] | raw[45] << 8);
    EXPECT_EQ(record->calculateObjectSize(), c.size);

    UncompressedFile out;
    record->write(out);
    // Writing through the record reproduces header and body exactly, without the 0xEE neighbour.
    EXPECT_EQ(contents(out), raw);
}

INSTANTIATE_TEST_SUITE_P(Objects, LinObjectThroughRecord,
                         ::testing::Values(ObjectCase{"LinWakeupEvent2", 62, 56},
                                           ObjectCase{"LinUnexpectedWakeup", 87, 64},
                                           ObjectCase{"LinSyncError2", 59, 72},
                                           ObjectCase{"LinSendError2WithExtension", 58, 104},
                                           ObjectCase{"LinMessage2AtLevel2", 57, 168},
                                           ObjectCase{"LinShortOrSlowResponse2", 105, 176}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
