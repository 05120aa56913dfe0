// Channel metadata in the input file, converted by the built program and
// read back by tshark: interfaces take the names that database channel
// records and XML channel descriptions give, from the object after the
// metadata on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blf/AppText.h"
#include "blf/CanMessage.h"
#include "blf/EthernetFrameEx.h"
#include "metadata_objects.h"
#include "strandel_run.h"
#include "test_support.h"

using namespace metadata_objects;
using namespace strandel_test;
using test_support::TempDir;

namespace {

using Objects = std::vector<std::unique_ptr<blf::ObjectHeaderBase>>;
using Lines = std::vector<std::string>;

std::unique_ptr<blf::CanMessage> canFrame(uint16_t channel) {
    static uint64_t timestamp = 0;
    auto m = std::make_unique<blf::CanMessage>();
    m->channel = channel;
    m->id = 0x123;
    m->dlc = 1;
    m->data = {0x5A};
    m->timestamp = timestamp += 1000;
    return m;
}

constexpr uint32_t busCan = 1;
constexpr uint32_t busLin = 5;

struct Conversion {
    std::string err;
    Lines names;  // interface name of every packet, in file order
};

// Writes the objects, converts them (with the map file when given) and
// reads the interface name of each packet back.
Conversion convert(Objects objects, const std::string& mapText = "") {
    TempDir dir;
    const std::string input = dir.file("in.blf");
    writeBlf(input, std::move(objects));
    std::vector<std::string> args;
    if (!mapText.empty()) {
        test_support::writeFile(dir.file("map.json"), mapText);
        args = {"--channel-map", dir.file("map.json")};
    }
    const std::string output = dir.file("out.pcapng");
    args.insert(args.end(), {input, output});
    const auto result = runStrandel(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return {result.err, tsharkFields(output, {"frame.interface_name"})};
}

TEST(ChannelMetadata, DatabaseRecordsNameTheFramesThatFollow) {
    Objects objects;
    objects.push_back(canFrame(1));
    objects.push_back(canFrame(2));
    objects.push_back(owned(dbRecord(busCan, 1, "db;Powertrain;x")));
    objects.push_back(owned(dbRecord(busLin, 2, "db;Door")));  // a LIN channel: CAN frames of channel 2 keep their name
    objects.push_back(owned(appText(3, busCan << 16 | 2 << 8, "db;Ignored")));
    objects.push_back(canFrame(1));
    objects.push_back(canFrame(2));
    const Conversion converted = convert(std::move(objects));
    EXPECT_EQ(converted.err, "");
    EXPECT_EQ(converted.names, (Lines{"1", "2", "Powertrain", "2"}));
}

TEST(ChannelMetadata, MapFileWinsWhereBothNameAChannel) {
    Objects objects;
    objects.push_back(owned(dbRecord(busCan, 1, "db;FromFile")));
    objects.push_back(owned(dbRecord(busCan, 2, "db;Second")));
    objects.push_back(canFrame(1));
    objects.push_back(canFrame(2));
    const Conversion converted = convert(std::move(objects), R"({"version": 1, "mappings": [
        {"when": {"chl_id": 1}, "change": {"inf_name": "FromMap"}}]})");
    EXPECT_EQ(converted.names, (Lines{"FromMap", "Second"}));
}

TEST(ChannelMetadata, XmlDescriptionsWholeAndSplit) {
    // Channel -99998 on hardware channel 1 has the port key 2 (modulo 2^32),
    // so the port names the CAN frames of channel 2. The two ports before it
    // cannot be read and are passed over.
    const std::string whole = R"(<?xml version="1.0" encoding="UTF-8"?>
<channels>
  <channel type="CAN" number="3" network="Body"/>
  <channel type="CAN" number="-99998" network="Net">
    <channel_properties>
      <elist name="ports">
        <eli name="port"/>
        <eli name="port">name=Bad;hwchannel=4294967296</eli>
        <eli name="port">name=Port1;hwchannel=1</eli>
      </elist>
    </channel_properties>
  </channel>
</channels>
)";
    const std::string split = R"(<channels><channel type="CAN" number="4" network="Chassis"/></channels>)";
    const std::string head = split.substr(0, 30);
    const std::string tail = split.substr(30);

    Objects objects;
    objects.push_back(canFrame(3));
    objects.push_back(canFrame(2));
    objects.push_back(owned(xmlChunk(1, whole.size(), whole)));
    objects.push_back(canFrame(3));
    objects.push_back(canFrame(2));
    objects.push_back(owned(xmlChunk(2, tail.size(), head)));
    objects.push_back(canFrame(4));  // the document is not complete yet
    objects.push_back(owned(xmlChunk(2, tail.size(), tail)));
    objects.push_back(canFrame(4));
    const Conversion converted = convert(std::move(objects));
    EXPECT_EQ(converted.err, "");
    EXPECT_EQ(converted.names, (Lines{"3", "2", "Body", "Net::Port1", "4", "Chassis"}));
}

TEST(ChannelMetadata, PortsNameTheEthernetFramesOfTheirHardwareChannel) {
    const std::string xml = R"(<channels>
  <channel type="Ethernet" number="1" network="Net">
    <channel_properties>
      <elist name="ports"><eli name="port">name=Port1;hwchannel=2</eli></elist>
    </channel_properties>
  </channel>
</channels>)";
    auto frame = [] {
        auto f = std::make_unique<blf::EthernetFrameEx>();
        f->channel = 1;
        f->hardwareChannel = 2;  // key 2 * 100000 + 1
        f->frameData = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 0x08, 0x00};
        return f;
    };
    Objects objects;
    objects.push_back(frame());
    objects.push_back(owned(xmlChunk(1, xml.size(), xml)));
    objects.push_back(frame());
    const Conversion converted = convert(std::move(objects));
    EXPECT_EQ(converted.err, "");
    EXPECT_EQ(converted.names, (Lines{"30D41", "Net::Port1"}));
}

TEST(ChannelMetadata, TextsOfHundredsOfKilobytesAreReadWhole) {
    std::string xml = "<channels>\n";
    for (int i = 0; i < 6000; ++i)
        xml += "  <channel type=\"FlexRay\" number=\"" + std::to_string(1000 + i) + "\" network=\"Cluster" +
               std::to_string(i) + "\"/>\n";
    xml += "  <channel type=\"CAN\" number=\"6\" network=\"Last\"/>\n</channels>\n";
    ASSERT_GT(xml.size(), 300000u);
    const std::string record = "db;Huge;" + std::string(400000, 'x');

    Objects objects;
    objects.push_back(owned(xmlChunk(1, xml.size(), xml)));
    objects.push_back(owned(dbRecord(busCan, 7, record)));
    objects.push_back(canFrame(6));
    objects.push_back(canFrame(7));
    const Conversion converted = convert(std::move(objects));
    EXPECT_EQ(converted.err, "");
    EXPECT_EQ(converted.names, (Lines{"Last", "Huge"}));
}

TEST(ChannelMetadata, LongNamesAreCutToFitTheirOption) {
    // 70,002 bytes of three-byte characters: the longest whole-character
    // prefix that fits 65,534 bytes holds 21,844 of them.
    std::string euros;
    for (int i = 0; i < 23334; ++i) euros += "\xE2\x82\xAC";
    Objects objects;
    objects.push_back(owned(dbRecord(busCan, 1, "db;" + euros)));
    objects.push_back(canFrame(1));
    const Conversion converted = convert(std::move(objects));
    EXPECT_EQ(converted.err, "");
    ASSERT_EQ(converted.names.size(), 1u);
    EXPECT_EQ(converted.names[0], euros.substr(0, 21844 * 3));
}

// Long runs of frames are encoded in batches on several threads: a record
// still names exactly the frames after it, wherever it falls among them,
// and a frame of the same run after a second record takes that one.
TEST(ChannelMetadata, InALongRunNamesExactlyTheFramesAfterIt) {
    struct Case {
        size_t first, second;  // the frames before each record
    };
    for (const Case c : {Case{1, 2}, Case{255, 1500}, Case{1234, 1235}, Case{2999, 3000}}) {
        SCOPED_TRACE(c.first);
        Objects objects;
        Lines expected;
        for (size_t i = 0; i <= 3000; ++i) {
            if (i == c.first) objects.push_back(owned(dbRecord(busCan, 1, "db;Powertrain")));
            if (i == c.second) objects.push_back(owned(dbRecord(busCan, 2, "db;Body")));
            if (i == 3000) break;
            const uint16_t channel = static_cast<uint16_t>(1 + i % 2);
            objects.push_back(canFrame(channel));
            expected.push_back(channel == 1 ? (i < c.first ? "1" : "Powertrain") : (i < c.second ? "2" : "Body"));
        }
        const Conversion converted = convert(std::move(objects));
        EXPECT_EQ(converted.err, "");
        EXPECT_TRUE(converted.names == expected);
    }
}

// A description beyond what the run parses is skipped with one line that
// names the input; the frames are converted all the same.
TEST(ChannelMetadata, SkippedMetadataIsSaidOnce) {
    const std::string head = R"(<channels><channel type="CAN" number="1" network="Body"/>)";
    Objects objects;
    objects.push_back(owned(xmlChunk(1, 1, head)));
    for (int i = 0; i < 40; ++i) objects.push_back(owned(xmlChunk(1, 1, " ")));
    objects.push_back(owned(xmlChunk(1, 11, "</channels>")));
    objects.push_back(owned(dbRecord(busCan, 2, "db;Two")));
    objects.push_back(canFrame(1));
    objects.push_back(canFrame(2));
    TempDir dir;
    const std::string input = dir.file("in.blf");
    writeBlf(input, std::move(objects));
    const std::string output = dir.file("out.pcapng");
    const auto r = runStrandel({input, output});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, input + ": channel metadata skipped: the XML channel description 1 is completed more than 16 "
                             "times\n");
    EXPECT_EQ(tsharkFields(output, {"frame.interface_name"}), (Lines{"1", "Two"}));
}

}  // namespace
