// The Ethernet classes: every class read from a patterned block and written
// back gives the same bytes, with its fields at their documented offsets,
// padding where the class has it; then what a round trip cannot show: the
// size threshold of the status's long form, lengths that do not fit, and
// 16-bit length fields under larger data.

#include <gtest/gtest.h>

#include <algorithm>

#include "blf/EthernetErrorEx.h"
#include "blf/EthernetErrorForwarded.h"
#include "blf/EthernetFrame.h"
#include "blf/EthernetFrameEx.h"
#include "blf/EthernetFrameForwarded.h"
#include "blf/EthernetRxError.h"
#include "blf/EthernetStatistic.h"
#include "blf/EthernetStatus.h"
#include "blf/Exception.h"
#include "blf_bytes.h"
#include "roundtrip.h"

using namespace blf;
using namespace blf_test;

namespace {

// The fixed fields end at 63 and the payload follows, with padding of size % 4. Payloads of 1, 2
// and 3 give 65, 66 and 67 with 1, 2 and 3 padding bytes; 4 gives 68 with none.
RoundTripCase ethernetFrame(const char* name, uint8_t payload) {
    const uint32_t size = 64 + payload;
    // payloadLength at 54 and 55 is set in the patterned block so that it agrees with size. The
    // addresses are six bytes each, so checking their first and last bytes pins both ends.
    RoundTripCase c{name, 71, size, 32, {{54, payload}, {55, 0}},
                    {field<EthernetFrame>(32, 1, [](auto& o) { return o.sourceAddress[0]; }),
                     field<EthernetFrame>(37, 1, [](auto& o) { return o.sourceAddress[5]; }),
                     field<EthernetFrame>(38, 2, [](auto& o) { return o.channel; }),
                     field<EthernetFrame>(40, 1, [](auto& o) { return o.destinationAddress[0]; }),
                     field<EthernetFrame>(45, 1, [](auto& o) { return o.destinationAddress[5]; }),
                     field<EthernetFrame>(46, 2, [](auto& o) { return o.direction; }),
                     field<EthernetFrame>(48, 2, [](auto& o) { return o.etherType; }),
                     field<EthernetFrame>(50, 2, [](auto& o) { return o.tpid; }),
                     field<EthernetFrame>(52, 2, [](auto& o) { return o.tci; }),
                     field<EthernetFrame>(54, 2, [](auto& o) { return o.payloadLength; }),
                     field<EthernetFrame>(56, 8, [](auto& o) { return o.reserved; })},
                    size % 4};
    // With no payload, offset 64 already lies past the object, so there is no payload byte to
    // check.
    if (payload) {
        c.fields.push_back(field<EthernetFrame>(64, 1, [](auto& o) { return o.payload.at(0); }));
        c.fields.push_back(field<EthernetFrame>(size - 1, 1, [](auto& o) { return o.payload.back(); }));
    }
    return c;
}

// structLength is set to 20 in the block, the value each write puts there, and frameLength at 44
// to the data size. The fixed part ends at 52, so data of 1 to 3 bytes gives sizes 53 to 55 with 1
// to 3 padding bytes.
RoundTripCase rxError(const char* name, uint8_t data) {
    const uint32_t size = 52 + data;
    RoundTripCase c{name, 102, size, 32, {{32, 20}, {33, 0}, {44, data}, {45, 0}},
                    {field<EthernetRxError>(32, 2, [](auto& o) { return o.structLength; }),
                     field<EthernetRxError>(34, 2, [](auto& o) { return o.flags; }),
                     field<EthernetRxError>(36, 2, [](auto& o) { return o.channel; }),
                     field<EthernetRxError>(38, 2, [](auto& o) { return o.hardwareChannel; }),
                     field<EthernetRxError>(40, 4, [](auto& o) { return o.reserved1; }),
                     field<EthernetRxError>(44, 2, [](auto& o) { return o.frameLength; }),
                     field<EthernetRxError>(46, 2, [](auto& o) { return o.reserved2; }),
                     field<EthernetRxError>(48, 4, [](auto& o) { return o.reserved3; })},
                    size % 4};
    if (data) c.fields.push_back(field<EthernetRxError>(52, 1, [](auto& o) { return o.frameData.at(0); }));
    return c;
}

// The four classes of the shared layout; never padded, whatever objectSize % 4.
template <class T>
RoundTripCase sharedLayout(const char* name, uint32_t type, uint8_t data) {
    // structLength is 30 in this layout, and frameLength at 54 counts the data that starts at 64.
    // The four calls below use data of 1, 6, 0 and 3 bytes, giving sizes 65, 70, 64 and 67, all
    // with padding 0.
    RoundTripCase c{name, type, 64u + data, 32, {{32, 30}, {33, 0}, {54, data}, {55, 0}},
                    {field<T>(32, 2, [](auto& o) { return o.structLength; }),
                     field<T>(34, 2, [](auto& o) { return o.flags; }),
                     field<T>(36, 2, [](auto& o) { return o.channel; }),
                     field<T>(38, 2, [](auto& o) { return o.hardwareChannel; }),
                     field<T>(40, 8, [](auto& o) { return o.reserved1; }),
                     field<T>(48, 4, [](auto& o) { return o.frameChecksum; }),
                     field<T>(52, 2, [](auto& o) { return o.direction; }),
                     field<T>(54, 2, [](auto& o) { return o.frameLength; }),
                     field<T>(56, 4, [](auto& o) { return o.reserved2; }),
                     field<T>(60, 4, [](auto& o) { return o.reserved3; })},
                    0};
    if (data) {
        c.fields.push_back(field<T>(64, 1, [](auto& o) { return o.frameData.at(0); }));
        // The last data byte lies at 63 + data, for example byte 69 for the six bytes of
        // EthernetFrameForwarded.
        c.fields.push_back(field<T>(63u + data, 1, [](auto& o) { return o.frameData.back(); }));
    }
    return c;
}

// EthernetStatistic and both EthernetStatus forms have no length fields, so their blocks need no
// overrides. The long status form adds two words at 48 and 52 to the 48-byte short form.
std::vector<RoundTripCase> cases() {
    return {
        ethernetFrame("EthernetFrame without payload", 0),
        ethernetFrame("EthernetFrame padded by 1", 1),
        ethernetFrame("EthernetFrame padded by 2", 2),
        ethernetFrame("EthernetFrame padded by 3", 3),
        ethernetFrame("EthernetFrame unpadded at 68", 4),
        rxError("EthernetRxError without data", 0),
        rxError("EthernetRxError padded by 1", 1),
        rxError("EthernetRxError padded by 2", 2),
        rxError("EthernetRxError padded by 3", 3),
        sharedLayout<EthernetFrameEx>("EthernetFrameEx", 120, 1),
        sharedLayout<EthernetFrameForwarded>("EthernetFrameForwarded", 121, 6),
        sharedLayout<EthernetErrorEx>("EthernetErrorEx without data", 122, 0),
        sharedLayout<EthernetErrorForwarded>("EthernetErrorForwarded", 123, 3),
        {"EthernetStatistic", 114, 104, 32, {},
         {field<EthernetStatistic>(32, 2, [](auto& o) { return o.channel; }),
          field<EthernetStatistic>(34, 2, [](auto& o) { return o.reserved1; }),
          field<EthernetStatistic>(36, 4, [](auto& o) { return o.reserved2; }),
          field<EthernetStatistic>(40, 8, [](auto& o) { return o.reserved3; }),
          field<EthernetStatistic>(88, 8, [](auto& o) { return o.reserved9; }),
          field<EthernetStatistic>(96, 2, [](auto& o) { return o.reserved10; }),
          field<EthernetStatistic>(98, 2, [](auto& o) { return o.reserved11; }),
          field<EthernetStatistic>(100, 4, [](auto& o) { return o.reserved12; })},
         0},
        {"EthernetStatus short form", 103, 48, 32, {},
         {field<EthernetStatus>(32, 2, [](auto& o) { return o.channel; }),
          field<EthernetStatus>(34, 2, [](auto& o) { return o.reserved1; }),
          field<EthernetStatus>(36, 1, [](auto& o) { return o.reserved2; }),
          field<EthernetStatus>(43, 1, [](auto& o) { return o.reserved9; }),
          field<EthernetStatus>(44, 4, [](auto& o) { return o.reserved10; })},
         0},
        {"EthernetStatus long form", 103, 56, 32, {},
         {field<EthernetStatus>(44, 4, [](auto& o) { return o.reserved10; }),
          field<EthernetStatus>(48, 4, [](auto& o) { return o.extension1; }),
          field<EthernetStatus>(52, 4, [](auto& o) { return o.extension2; })},
         0},
    };
}

// Run by the one round-trip test over every family's cases.
const bool registered = registerRoundTrips(cases);

// The long form of EthernetStatus needs room for both of its words.
struct StatusCase {
    // objectSize is the size stated in the stream, extensionLevel the level expected after
    // reading, and writtenSize the size expected when the object is written back.
    const char* name;
    uint32_t objectSize;
    uint8_t extensionLevel;
    uint32_t writtenSize;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class EthernetStatusForm : public ::testing::TestWithParam<StatusCase> {};

TEST_P(EthernetStatusForm, LongFormOnlyWhereBothWordsFit) {
    const StatusCase& c = GetParam();
    Bytes body(c.objectSize - 32);
    // Each body byte is 0x40 plus its index, so every byte differs and any shift in what is taken
    // or written shows.
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(0x40 + i);
    bool good = false;
    auto object = readObject(rawObject(103, c.objectSize, body), &good);
    auto* status = dynamic_cast<EthernetStatus*>(object.get());
    ASSERT_TRUE(status);
    EXPECT_TRUE(good);
    // extensionLevel is not taken from any byte of the object: it follows from objectSize, 1 below
    // 56 and 2 from 56 up.
    EXPECT_EQ(status->extensionLevel, c.extensionLevel);
    if (c.extensionLevel == 1) {
        EXPECT_EQ(status->extension1, 0u);  // nothing taken from a word the object does not hold
        EXPECT_EQ(status->extension2, 0u);
    } else {
        // The extension words sit at 48 and 52 of the object, which is 16 and 20 bytes into the
        // body.
        EXPECT_EQ(status->extension1, getU32(body, 16));
        EXPECT_EQ(status->extension2, getU32(body, 20));
    }
    EXPECT_EQ(status->calculateObjectSize(), c.writtenSize);
    const Bytes written = bytesOf(*status);
    ASSERT_EQ(written.size(), c.writtenSize);
    // Only the first writtenSize - 32 body bytes come back. A 55-byte object is written as 48, and
    // the 60-byte case loses its 4 bytes past 56.
    EXPECT_TRUE(std::equal(written.begin() + 32, written.end(), body.begin()));
}

// The cases straddle 56, the size at which both extension words fit: 52 holds one word, and 55 is
// one byte short of the second.
INSTANTIATE_TEST_SUITE_P(Sizes, EthernetStatusForm,
                         ::testing::Values(StatusCase{"Short48", 48, 1, 48},
                                           StatusCase{"OneWordOfRoom52", 52, 1, 48},
                                           StatusCase{"OneByteShort55", 55, 1, 48},
                                           StatusCase{"Long56", 56, 2, 56},
                                           StatusCase{"LongWithTrailingBytes60", 60, 2, 56}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EthernetObjects, StatusWritesTheFormItIsGiven) {
    // A default object set to level 1 writes 48 bytes: the written size follows extensionLevel
    // alone.
    EthernetStatus status;
    status.extensionLevel = 1;
    EXPECT_EQ(bytesOf(status).size(), 48u);
    status.extensionLevel = 3;  // every level above 1 is the long form
    EXPECT_EQ(bytesOf(status).size(), 56u);
}

struct MalformedCase {
    const char* name;
    Bytes raw;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class EthernetMalformed : public ::testing::TestWithParam<MalformedCase> {};

// A length beyond the object cuts its part at the object's end: the object is
// read, and its parts hold none of the bytes after it.
TEST_P(EthernetMalformed, LengthBeyondTheObjectKeepsWhatTheObjectHolds) {
    // good must stay true: such an object is read, not refused. A calculateObjectSize no larger
    // than the stated objectSize shows that its parts kept no byte from past the object.
    const Bytes& raw = GetParam().raw;
    bool good = false;
    auto object = readObject(raw, &good);
    ASSERT_TRUE(object);
    EXPECT_TRUE(good);
    EXPECT_LE(object->calculateObjectSize(), getU32(raw, 8));
}

// An object of `objectSize` whose u16 length field at `at` states `length`;
// `extra` bytes (padding, say) follow it in the stream.
Bytes statingLength(uint32_t type, uint32_t objectSize, size_t at, uint16_t length, size_t extra = 0) {
    // The body holds objectSize - 32 + extra bytes of 0x5A, with the length written at at - 32
    // within it. rawObject is given objectSize, so the extra bytes lie after the stated end. In
    // FramePayloadIntoPadding, size 65 leaves 1 payload byte, the length asks for 2, and the one
    // extra byte stands where padding would be.
    Bytes body(objectSize - 32 + extra, 0x5A);
    putU16(body, at - 32, length);
    return rawObject(type, objectSize, body);
}

// Every stated length exceeds the room the object has. RxErrorDataBeyond has 1 byte past 52 and
// asks for 5, FrameExDataBeyond has 6 past 64 and asks for 7, FrameForwardedDataBeyond has none
// and asks for 1, and ErrorExDataBeyond has 36 and asks for 65535.
INSTANTIATE_TEST_SUITE_P(
    Cases, EthernetMalformed,
    ::testing::Values(
        // The padding byte that follows the object is no part of its payload.
        MalformedCase{"FramePayloadIntoPadding", statingLength(71, 65, 54, 2, 1)},
        MalformedCase{"FramePayloadFarBeyond", statingLength(71, 64, 54, 0xFFFF)},
        MalformedCase{"RxErrorDataBeyond", statingLength(102, 53, 44, 5, 1)},
        MalformedCase{"FrameExDataBeyond", statingLength(120, 70, 54, 7)},
        MalformedCase{"FrameForwardedDataBeyond", statingLength(121, 64, 54, 1)},
        MalformedCase{"ErrorExDataBeyond", statingLength(122, 100, 54, 0xFFFF)},
        MalformedCase{"ErrorForwardedDataBeyond", statingLength(123, 65, 54, 2)}),
    [](const auto& info) { return std::string(info.param.name); });

// Data larger than a 16-bit length field can count: the field takes the size
// modulo 65536 and exactly that many bytes follow it; objectSize agrees.
TEST(EthernetObjects, LengthFieldsCountExactlyTheBytesWritten) {
    const Bytes data = counting(70001);
    // 70001 - 65536 = 4465, the count written and the number of bytes that follow it.
    const size_t counted = 70001 % 65536;

    EthernetFrame frame;
    frame.payload = data;
    Bytes bytes = bytesOf(frame);
    // EthernetFrame pads: 64 + 4465 = 4529 is 1 modulo 4, so 4530 bytes come out, while objectSize
    // at 8 still leaves the padding out.
    ASSERT_EQ(bytes.size(), 64 + counted + (64 + counted) % 4);
    EXPECT_EQ(getU32(bytes, 8), 64 + counted);
    EXPECT_EQ(bytes[54] | bytes[55] << 8, static_cast<int>(counted));
    EXPECT_EQ(frame.calculateObjectSize(), 64 + counted);
    // The first 4465 data bytes follow the fixed part, the rest of the data is not written, and
    // the padding byte after them is zero.
    EXPECT_TRUE(std::equal(bytes.begin() + 64, bytes.begin() + 64 + counted, data.begin()));
    EXPECT_TRUE(std::all_of(bytes.begin() + 64 + counted, bytes.end(), [](uint8_t b) { return b == 0; }));

    EthernetRxError rx;
    rx.frameData = data;
    rx.structLength = 18;  // overwritten by every write
    bytes = bytesOf(rx);
    // 52 + 4465 = 4517 is also 1 modulo 4, so one padding byte follows here too.
    ASSERT_EQ(bytes.size(), 52 + counted + (52 + counted) % 4);
    EXPECT_EQ(getU32(bytes, 8), 52 + counted);
    // structLength is written as 20 whatever the member held before.
    EXPECT_EQ(bytes[32], 20);
    EXPECT_EQ(bytes[44] | bytes[45] << 8, static_cast<int>(counted));
    EXPECT_TRUE(std::equal(bytes.begin() + 52, bytes.begin() + 52 + counted, data.begin()));

    EthernetErrorForwarded shared;
    shared.frameData = data;
    shared.structLength = 0xBEEF;
    bytes = bytesOf(shared);
    // The shared layout is not padded, so the bytes end exactly at 4529.
    ASSERT_EQ(bytes.size(), 64 + counted);
    EXPECT_EQ(getU32(bytes, 8), 64 + counted);
    EXPECT_EQ(bytes[32] | bytes[33] << 8, 30);
    // Writing sets the member itself to 30, not only the bytes it produces.
    EXPECT_EQ(shared.structLength, 30);
    EXPECT_EQ(bytes[54] | bytes[55] << 8, static_cast<int>(counted));
    EXPECT_TRUE(std::equal(bytes.begin() + 64, bytes.end(), data.begin()));
}

}  // namespace
