// LIN messages and errors among CAN frames in a file of the library's own
// writer, and LIN messages of sizes that another writer may choose,
// converted by the built program and read back by tshark.
#include <gtest/gtest.h>

#include "blf/CanFdMessage64.h"
#include "blf/CanMessage.h"
#include "blf/LinCrcError.h"
#include "blf/LinCrcError2.h"
#include "blf/LinMessage.h"
#include "blf/LinMessage2.h"
#include "blf/LinReceiveError.h"
#include "blf/LinReceiveError2.h"
#include "blf/LinSendError.h"
#include "blf/LinSendError2.h"
#include "blf/LinSlaveTimeout.h"
#include "blf/LinSyncError.h"
#include "blf/LinSyncError2.h"
#include "blf_bytes.h"
#include "strandel_run.h"
#include "test_support.h"

using namespace blf;
using namespace strandel_test;
using test_support::TempDir;

namespace {

constexpr uint32_t nanoseconds = ObjectHeader::TimestampNanoseconds;
constexpr uint32_t tenMicroseconds = ObjectHeader::TimestampTenMicroseconds;

// An object on `channel` at `timestamp` in the given unit.
template <class T>
std::unique_ptr<T> at(uint16_t channel, uint64_t timestamp, uint32_t unit = nanoseconds) {
    auto o = std::make_unique<T>();
    o->channel = channel;
    o->timestamp = timestamp;
    o->timestampFlags = unit;
    return o;
}

// A frame whose data bytes count up from `first`.
template <class T>
std::unique_ptr<T> message(uint16_t channel, uint64_t timestamp, uint8_t id, uint16_t checksum, uint8_t first,
                           uint32_t unit = nanoseconds) {
    auto m = at<T>(channel, timestamp, unit);
    m->id = id;
    m->checksum = checksum;
    for (size_t i = 0; i < m->data.size(); ++i) m->data[i] = static_cast<uint8_t>(first + i);
    return m;
}

// A LinMessage2 whose checksum's low byte repeats the identifier.
std::unique_ptr<LinMessage2> message2(uint16_t channel, uint64_t timestamp, uint8_t id, uint8_t level,
                                      uint32_t unit = nanoseconds) {
    auto m = message<LinMessage2>(channel, timestamp, id, static_cast<uint16_t>(0x0100 | id), 0x40, unit);
    m->extensionLevel = level;
    return m;
}

const std::vector<std::string>& linFields() {
    static const std::vector<std::string> fields = {
        "frame.interface_id", "frame.interface_name", "frame.time_epoch", "frame.len", "lin.frame_id",
        "lin.length", "lin.checksum", "lin.errors", "data.data"};
    return fields;
}

TEST(LinPackets, MixedWithCanFramesAsTsharkShowsThem) {
    TempDir tmp;
    const std::string input = tmp.file("mixed.blf");
    {
        std::vector<std::unique_ptr<ObjectHeaderBase>> objects;
        auto can = at<CanMessage>(1, 1000);
        can->id = 0x123;
        can->dlc = 2;
        can->data = {0xCA, 0xFE};
        objects.push_back(std::move(can));
        objects.push_back(message<LinMessage>(1, 2000, 0x12, 0x01A5, 0x11));
        // 123.45 ms in ticks of 10 µs, on an interface of its own.
        objects.push_back(message2(26, 12345, 0x21, 3, tenMicroseconds));
        objects.push_back(at<LinCrcError>(1, 3000));
        objects.push_back(at<LinCrcError2>(2, 4000));
        objects.push_back(at<LinSlaveTimeout>(2, 5000));
        objects.push_back(at<LinReceiveError>(1, 6000));
        objects.push_back(at<LinReceiveError2>(1, 7000));
        auto fd = at<CanFdMessage64>(2, 8000);
        fd->id = 0x456;
        fd->data = {1, 2, 3};
        fd->dataLength = 3;
        objects.push_back(std::move(fd));
        objects.push_back(at<LinSendError>(1, 9000));
        objects.push_back(at<LinSendError2>(1, 10000));
        objects.push_back(at<LinSyncError>(1, 11000));
        objects.push_back(at<LinSyncError2>(1, 12000));
        objects.push_back(message2(26, 13000, 0x22, 3));
        objects.push_back(message2(2, 14000, 0x23, 2));
        // The last object of the stream ends where its fixed part ends.
        objects.push_back(message2(2, 15000, 0x24, 1));
        writeBlf(input, std::move(objects));
    }
    // Channel 2 is named Body on both buses, which keep an interface each;
    // the rule by name applies to CAN channel 1 only, since a LIN packet
    // proposes no name.
    const std::string map = tmp.file("map.json");
    test_support::writeFile(map, R"({"version": 1, "mappings": [
        {"when": {"chl_id": 2}, "change": {"inf_name": "Body"}},
        {"when": {"inf_name": "1"}, "change": {"inf_name": "CAN one"}}]})");

    const std::string output = tmp.file("out.pcapng");
    const auto result = runStrandel({"--channel-map", map, input, output});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");

    // Start 2024-06-12 08:30:15.250 UTC. Interfaces: 0 CAN "CAN one", 1 LIN
    // "1", 2 LIN "1A" in 10 µs ticks, 3 LIN "Body", 4 CAN "Body", 5 LIN "1A"
    // in nanoseconds.
    const std::vector<std::string> expected = {
        "0;CAN one;1718181015.250001000;10;;;;;cafe",
        "1;1;1718181015.250002000;16;0x12;8;0xa5;0x00;1112131415161718",
        "2;1A;1718181015.373450000;16;0x21;8;0x21;0x00;4041424344454647",
        "1;1;1718181015.250003000;8;0x00;0;0x00;0x08;",
        "3;Body;1718181015.250004000;8;0x00;0;0x00;0x08;",
        "3;Body;1718181015.250005000;8;0x00;0;0x00;0x01;",
        "1;1;1718181015.250006000;8;0x00;0;0x00;0x02;",
        "1;1;1718181015.250007000;8;0x00;0;0x00;0x02;",
        "4;Body;1718181015.250008000;11;;;;;010203",
        "1;1;1718181015.250009000;8;0x00;0;0x00;0x02;",
        "1;1;1718181015.250010000;8;0x00;0;0x00;0x02;",
        "1;1;1718181015.250011000;8;0x00;0;0x00;0x02;",
        "1;1;1718181015.250012000;8;0x00;0;0x00;0x02;",
        "5;1A;1718181015.250013000;16;0x22;8;0x22;0x00;4041424344454647",
        "3;Body;1718181015.250014000;16;0x23;8;0x23;0x00;4041424344454647",
        "3;Body;1718181015.250015000;16;0x24;8;0x24;0x00;4041424344454647",
    };
    const std::vector<std::string> shown = tsharkFields(output, linFields());
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(shown[i], expected[i]) << "packet " << i;
}

// A LIN message of the given objectSize in nanoseconds: its frame fields in
// place, every other byte 0xEE, so that anything read from beyond the
// fields would show.
blf_test::Bytes rawLinMessage(uint32_t type, uint32_t objectSize, uint16_t channel, uint8_t id) {
    const bool newer = type == 57;
    const size_t channelAt = newer ? 44 : 32;
    const size_t idAt = newer ? 69 : 34;
    const size_t dataAt = newer ? 144 : 36;
    const size_t checksumAt = newer ? 152 : 48;
    blf_test::Bytes object = blf_test::rawObject(type, objectSize, blf_test::Bytes(objectSize - 32, 0xEE));
    blf_test::putU16(object, channelAt, channel);
    object[idAt] = id;
    for (size_t i = 0; i < 8; ++i) object[dataAt + i] = static_cast<uint8_t>(id + i);
    blf_test::putU16(object, checksumAt, static_cast<uint16_t>(0x5A00 | id));
    return object;
}

TEST(LinPackets, MessagesWithoutTrailingFieldsUpToTheEndOfTheStream) {
    // Sizes with no room, part of the room or all the room for the optional
    // trailing fields; the stream ends with a message that has none of them.
    const std::vector<std::pair<uint32_t, uint32_t>> typeAndSize = {
        {11, 52}, {11, 55}, {11, 56}, {57, 164}, {57, 166}, {57, 168}, {57, 184}, {57, 166}};
    blf_test::Bytes stream;
    std::vector<std::string> expected;
    uint8_t id = 0x10;
    for (const auto& [type, size] : typeAndSize) {
        const blf_test::Bytes object = rawLinMessage(type, size, 7, id);
        stream.insert(stream.end(), object.begin(), object.end());
        char line[96];
        std::snprintf(line, sizeof line, "7;16;0x%02x;8;0x%02x;%s", id, id,
                      test_support::toHex(&object[type == 57 ? 144 : 36], 8).c_str());
        expected.push_back(line);
        id = static_cast<uint8_t>(id + 3);  // frame identifiers stay below 0x40
    }
    TempDir tmp;
    const std::string input = tmp.file("foreign.blf");
    test_support::writeFile(input, blf_test::blfFile(stream, 200));  // objects straddle containers
    const std::string output = tmp.file("out.pcapng");
    const auto result = runStrandel({input, output});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");

    const std::vector<std::string> shown = tsharkFields(
        output, {"frame.interface_name", "frame.len", "lin.frame_id", "lin.length", "lin.checksum", "data.data"});
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(shown[i], expected[i]) << "packet " << i;
}

}  // namespace
