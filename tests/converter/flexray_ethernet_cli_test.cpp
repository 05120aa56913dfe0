// The built program on FlexRay and Ethernet input straight from file bytes:
// length fields far beyond their objects, and Ethernet records that carry
// no frame between the frames.
#include <gtest/gtest.h>

#include "blf/EthernetErrorEx.h"
#include "blf/EthernetFrame.h"
#include "blf/EthernetFrameEx.h"
#include "blf/EthernetRxError.h"
#include "blf/EthernetStatistic.h"
#include "blf/EthernetStatus.h"
#include "blf/FlexRayVFrReceiveMsgEx.h"
#include "blf_bytes.h"
#include "pcapng_test_util.h"
#include "strandel_run.h"
#include "test_support.h"

using namespace strandel_test;
using blf_test::Bytes;
using test_support::TempDir;

namespace {

void append(Bytes& stream, const Bytes& object) { stream.insert(stream.end(), object.begin(), object.end()); }

// An Ethernet frame whose last byte tells which one it is.
Bytes numberedFrame(uint8_t number) {
    blf::EthernetFrameEx frame;
    frame.channel = 1;
    frame.frameData.assign(20, 0xEE);
    frame.frameData.back() = number;
    return blf_test::bytesOf(frame);
}

// Runs the program on the object stream and returns its packets.
std::vector<pcapng_test::Packet> convertStream(const Bytes& stream) {
    TempDir dir;
    const std::string input = dir.file("in.blf");
    test_support::writeFile(input, blf_test::blfFile(stream));
    const auto r = runStrandel({input, dir.file("out.pcapng")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    return pcapng_test::readPackets(dir.file("out.pcapng"));
}

// A length field that states far more bytes than its object holds: the
// object's part is cut at its end, nothing beyond the object is read into
// its packet, and the frames after it convert as well.
struct LengthCase {
    const char* name;
    std::function<blf::ObjectHeaderBase*()> make;
    size_t lengthOffset;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class LengthBeyondObject : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LengthBeyondObject, CostsNoFrameAfterIt) {
    std::unique_ptr<blf::ObjectHeaderBase> object(GetParam().make());
    Bytes damaged = blf_test::bytesOf(*object);
    blf_test::putU16(damaged, GetParam().lengthOffset, 0xFFFF);

    Bytes stream = numberedFrame(0);
    append(stream, damaged);
    append(stream, numberedFrame(1));
    const auto packets = convertStream(stream);
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0].data.size(), 20u);
    EXPECT_EQ(packets[0].data.back(), 0);
    EXPECT_LT(packets[1].data.size(), damaged.size());
    EXPECT_EQ(packets[2].data.size(), 20u);
    EXPECT_EQ(packets[2].data.back(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, LengthBeyondObject,
    ::testing::Values(LengthCase{"EthernetFrame",
                                 [] {
                                     auto* f = new blf::EthernetFrame;
                                     f->payload.assign(6, 0x11);
                                     return f;
                                 },
                                 54},
                      LengthCase{"EthernetFrameEx",
                                 [] {
                                     auto* f = new blf::EthernetFrameEx;
                                     f->frameData.assign(6, 0x11);
                                     return f;
                                 },
                                 54},
                      LengthCase{"FlexRayVFrReceiveMsgEx",
                                 [] {
                                     auto* m = new blf::FlexRayVFrReceiveMsgEx;
                                     m->data.assign(6, 0x11);
                                     return m;
                                 },
                                 56}),
    [](const auto& info) { return std::string(info.param.name); });

// Status, statistic and error records of Ethernet channels yield no packet,
// whichever form the status has, and the frames around them all convert.
TEST(EthernetRecords, WithoutAFrameYieldNoPacket) {
    blf::EthernetStatus shortStatus;
    shortStatus.extensionLevel = 1;  // 48 bytes
    blf::EthernetStatus longStatus;  // 56 bytes
    longStatus.extension1 = longStatus.extension2 = 0xFFFFFFFF;
    blf::EthernetRxError rxError;
    rxError.frameData.assign(7, 0x22);
    blf::EthernetStatistic statistic;
    blf::EthernetErrorEx errorEx;
    errorEx.frameData.assign(9, 0x33);

    Bytes stream = numberedFrame(0);
    append(stream, blf_test::bytesOf(shortStatus));
    append(stream, numberedFrame(1));
    append(stream, blf_test::bytesOf(longStatus));
    append(stream, numberedFrame(2));
    // Room for one extension word only: the short form, nothing read past it.
    append(stream, blf_test::rawObject(103, 52, Bytes(20, 0x44)));
    append(stream, numberedFrame(3));
    append(stream, blf_test::bytesOf(rxError));
    append(stream, blf_test::bytesOf(statistic));
    append(stream, blf_test::bytesOf(errorEx));
    append(stream, numberedFrame(4));

    const auto packets = convertStream(stream);
    ASSERT_EQ(packets.size(), 5u);
    for (size_t i = 0; i < packets.size(); ++i) {
        ASSERT_EQ(packets[i].data.size(), 20u);
        EXPECT_EQ(packets[i].data.back(), i);
        EXPECT_EQ(packets[i].link_type, 1);
    }
}

}  // namespace
