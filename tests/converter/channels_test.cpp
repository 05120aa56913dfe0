// Channel metadata: database channel records and XML channel descriptions
// (whole and split over several objects) turned into channel mappings.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blf/AppText.h"
#include "channels.h"
#include "encoder.h"
#include "metadata_objects.h"
#include "pcapng_exporter.h"
#include "pcapng_test_util.h"
#include "test_support.h"

using namespace metadata_objects;
using pcapng_exporter::channel_mapping;
using pcapng_exporter::PcapngExporter;
using strandel::configure_channels;
using test_support::TempDir;

namespace {

// A mapping as one line: "<when.chl_id>/<when.link_type or ->: <change.inf_name>",
// with a mark for every member that metadata must never set.
std::string describe(const channel_mapping& m) {
    // The prefix is the channel the mapping selects, or "?" when it selects none, so a mapping
    // without a channel still shows up in the expected lists.
    std::string line = m.when.chl_id ? std::to_string(*m.when.chl_id) : "?";
    line += "/" + (m.when.link_type ? std::to_string(*m.when.link_type) : std::string("-"));
    line += ": " + (m.change.inf_name ? *m.change.inf_name : std::string("(no name)"));
    // Metadata only ever fills when.chl_id, when.link_type and change.inf_name, so any other
    // member that is set adds a suffix and makes the expected line fail to match.
    if (m.when.inf_name || m.when.pkt_dir || m.change.chl_id || m.change.link_type || m.change.pkt_dir)
        line += " (unexpected members)";
    return line;
}

// The mappings that the objects add to a fresh exporter, with no XML
// description collected before, in list order.
std::vector<std::string> mappingsOf(std::vector<blf::AppText> objects) {
    // configure_channels keeps collected XML text across calls, as the split-document tests show,
    // so each run clears it first; otherwise chunks and given-up keys from an earlier case would
    // leak into this one.
    strandel::detail::reset_xml_channel_mapping();
    TempDir dir;
    PcapngExporter exporter(dir.file("out.pcapng"), "");
    // Objects are configured strictly in list order, which matters because split documents
    // complete only when their last chunk arrives and repeated selections keep the first mapping.
    for (blf::AppText& object : objects) configure_channels(&exporter, &object);
    exporter.close();
    std::vector<std::string> lines;
    // The mappings are read in the order the exporter holds them, which is the order they were
    // added.
    for (const channel_mapping& m : exporter.mappings()) lines.push_back(describe(m));
    return lines;
}

using Lines = std::vector<std::string>;

// A trailing separator adds no empty last field, but a leading one adds an empty first field: ";"
// gives one empty field and ";;" gives two.
TEST(Split, FieldsAsALineReaderYieldsThem) {
    struct Case {
        const char* text;
        Lines fields;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a;b;c", {"a", "b", "c"}},
        {"a;;b", {"a", "", "b"}},
        {"a;", {"a"}},
        {";a", {"", "a"}},
        {";", {""}},
        {";;", {"", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(strandel::split(c.text, ';'), c.fields) << '"' << c.text << '"';
}

// One metadata object and the mapping lines it must add to a fresh exporter.
struct TextCase {
    const char* what;
    blf::AppText object;
    Lines mappings;
};

// The expected lines show the link type per bus: CAN 227, LIN 212, FlexRay 210 and Ethernet 1. A
// bus type with no link type, a text without a second field, and an unknown source add nothing.
// With 0xFF01FFFF, the channel comes from bits 8-15 (0xFF, 255) and the bus type from bits 16-23
// (1, as for CAN). The name is the second field exactly as written, blanks and line break
// included, and fields after it are dropped.
TEST(DatabaseRecord, NamesTheChannelOfItsBus) {
    const TextCase cases[] = {
        {"CAN", dbRecord(1, 2, "db;Powertrain;rest"), {"2/227: Powertrain"}},
        {"LIN", dbRecord(5, 3, "db;Door"), {"3/212: Door"}},
        {"FlexRay", dbRecord(7, 4, "db;Chassis"), {"4/210: Chassis"}},
        {"Ethernet", dbRecord(11, 5, "db;Backbone"), {"5/1: Backbone"}},
        {"bits 0-7 and 24-31 ignored", appText(1, 0xFF01FFFF, "db;All"), {"255/227: All"}},
        {"bus type without a link type", dbRecord(9, 1, "db;Other"), {}},
        {"one field", dbRecord(1, 1, "db"), {}},
        {"one field and a separator", dbRecord(1, 1, "db;"), {}},
        {"empty second field", dbRecord(1, 1, "db;;rest"), {"1/227: "}},
        {"empty text", dbRecord(1, 1, ""), {}},
        {"name taken as it is", dbRecord(1, 1, "db; Body \n"), {"1/227:  Body \n"}},
        {"unknown source", appText(3, 1 << 16 | 1 << 8, "db;Name"), {}},
    };
    for (const TextCase& c : cases) EXPECT_EQ(mappingsOf({c.object}), c.mappings) << c.what;
}

// A description of one channel whose ports are the given texts.
std::string channelWithPorts(const std::string& attributes, const Lines& ports) {
    // The elist is named "ports" and each item "port"; the tests below show that both names must
    // match in lower case.
    std::string xml = "<channels><channel " + attributes + "><channel_properties><elist name=\"ports\">";
    for (const std::string& port : ports) xml += "<eli name=\"port\">" + port + "</eli>";
    return xml + "</elist></channel_properties></channel></channels>";
}

std::string ethernetPorts(const Lines& ports) {
    // The Ethernet channel number 1 and network "Net" give the channel's own mapping "1/1: Net".
    // Each port adds "Net::<name>" under its hardware-channel key.
    return channelWithPorts(R"(type="Ethernet" number="1" network="Net")", ports);
}

// Opens `depth` nested empty elements, then closes them, to give a document whose depth alone
// exceeds what the parser accepts.
std::string nested(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<x>";
    for (int i = 0; i < depth; ++i) xml += "</x>";
    return xml;
}

// The port key of hardware channel `hw` and channel `channel`, modulo 2^32.
std::string portKey(uint32_t hw, uint32_t channel) { return std::to_string(hw * 100000u + channel); }

// Each channel adds "<number>/<link type>: <network>". Bus type names are case-sensitive, so "can"
// gets no link type and matches every one. A missing number is 0 and "-1" wraps to 4294967295.
// Each port with both a name and a hwchannel adds "<network>::<name>" under hwchannel × 100000 +
// number: hwchannel 2 on channel 1 gives 200001. Port items are split on ';' and each on '=', and
// its last part is the value. Later keys override earlier ones. Only the first "channels" and the
// first "channel_properties" are read.
TEST(XmlDescription, ChannelsAndPortsBecomeMappingsInDocumentOrder) {
    struct Case {
        const char* what;
        std::string xml;
        Lines mappings;
    };
    const Case cases[] = {
        {"CAN channel", R"(<channels><channel type="CAN" number="1" network="Body"/></channels>)", {"1/227: Body"}},
        {"every bus name",
         R"(<channels><channel type="LIN" number="2" network="L"/><channel type="FlexRay" number="3" network="F"/>)"
         R"(<channel type="Ethernet" number="4" network="E"/><channel type="can" number="5" network="C"/></channels>)",
         {"2/212: L", "3/210: F", "4/1: E", "5/-: C"}},
        {"bus without a link type matches every link type",
         R"(<channels><channel type="MOST" number="1" network="Body"/></channels>)", {"1/-: Body"}},
        {"channel without number", R"(<channels><channel type="CAN" network="Body"/></channels>)", {"0/227: Body"}},
        {"negative number", R"(<channels><channel type="CAN" number="-1" network="Body"/></channels>)",
         {"4294967295/227: Body"}},
        {"other elements ignored",
         R"(<?xml version="1.0"?><channels><bus/><channel type="CAN" number="1" network="A"/></channels><channel type="CAN" number="2" network="B"/>)",
         {"1/227: A"}},
        {"only the first channels element",
         R"(<channels><channel type="CAN" number="1" network="A"/></channels><channels><channel type="CAN" number="2" network="B"/></channels>)",
         {"1/227: A"}},
        {"Ethernet port", ethernetPorts({"name=Port1;hwchannel=2"}), {"1/1: Net", "200001/1: Net::Port1"}},
        {"ports in order", ethernetPorts({"name=A;hwchannel=1", "hwchannel=2;name=B"}),
         {"1/1: Net", "100001/1: Net::A", "200001/1: Net::B"}},
        {"port without hwchannel", ethernetPorts({"name=Port1"}), {"1/1: Net"}},
        {"port without name", ethernetPorts({"hwchannel=2"}), {"1/1: Net"}},
        {"later items replace earlier ones", ethernetPorts({"name=A;hwchannel=9;name=B;hwchannel=1"}),
         {"1/1: Net", "100001/1: Net::B"}},
        {"blank before hwchannel", ethernetPorts({"name=A;hwchannel= 7"}), {"1/1: Net", "700001/1: Net::A"}},
        {"letters after hwchannel", ethernetPorts({"name=A;hwchannel=7x"}), {"1/1: Net", "700001/1: Net::A"}},
        {"signed hwchannel", ethernetPorts({"name=A;hwchannel=+7"}), {"1/1: Net", "700001/1: Net::A"}},
        {"empty items and other keys", ethernetPorts({";;speed=100;name=A;;hwchannel=1;"}),
         {"1/1: Net", "100001/1: Net::A"}},
        {"item without '='", ethernetPorts({"name;hwchannel=1"}), {"1/1: Net", "100001/1: Net::name"}},
        {"last part is the value", ethernetPorts({"name=a=b;hwchannel=1"}), {"1/1: Net", "100001/1: Net::b"}},
        {"line break before a key", ethernetPorts({"\nname=A;hwchannel=1"}), {"1/1: Net"}},
        {"line break after a value", ethernetPorts({"name=A\n;hwchannel=1"}), {"1/1: Net", "100001/1: Net::A\n"}},
        {"keys are case-sensitive", ethernetPorts({"Name=A;hwchannel=1"}), {"1/1: Net"}},
        {"entities expanded", ethernetPorts({"name=A&amp;B&#x20AC;;hwchannel=1"}),
         {"1/1: Net", "100001/1: Net::A&B\xE2\x82\xAC"}},
        {"channel without type still has ports", channelWithPorts(R"(number="1" network="Net")", {"name=P;hwchannel=0"}),
         {"1/-: Net::P"}},
        {"channel without network still has ports", channelWithPorts(R"(type="CAN" number="1")", {"name=P;hwchannel=0"}),
         {"1/227: ::P"}},
        {"Ports list skipped",
         R"(<channels><channel type="CAN" number="1" network="N"><channel_properties><elist name="Ports"><eli name="port">name=P;hwchannel=0</eli></elist></channel_properties></channel></channels>)",
         {"1/227: N"}},
        {"Port item skipped",
         R"(<channels><channel type="CAN" number="1" network="N"><channel_properties><elist name="ports"><eli name="Port">name=P;hwchannel=0</eli></elist></channel_properties></channel></channels>)",
         {"1/227: N"}},
        {"only the first channel_properties",
         R"(<channels><channel type="CAN" number="1" network="N"><channel_properties/><channel_properties><elist name="ports"><eli name="port">name=P;hwchannel=0</eli></elist></channel_properties></channel></channels>)",
         {"1/227: N"}},
        {"Channels not recognised", R"(<Channels><channel type="CAN" number="1" network="Body"/></Channels>)", {}},
        {"not XML", "<channels><channel type=\"CAN\" number=\"1\" network=\"Body\"></channels>", {}},
        {"empty text", "", {}},
        // Entity declarations are not expanded: a document never grows
        // beyond its own text.
        {"declared entities stay as written",
         "<!DOCTYPE channels [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         R"(<channels><channel type="CAN" number="1" network="&b;"/></channels>)",
         {"1/227: &b;"}},
        {"nesting too deep to parse",
         R"(<channels><channel type="CAN" number="1" network="Body">)" + nested(100000) + "</channel></channels>", {}},
    };
    // Every case is a whole document under key 1, and mappingsOf clears the collected text between
    // cases.
    for (const Case& c : cases) EXPECT_EQ(mappingsOf({wholeXml(1, c.xml)}), c.mappings) << c.what;
}

// A port whose text is missing, starts with an element, or whose hwchannel is outside the signed
// 32-bit range or has no digits adds no mapping. Neither the readable port after it nor the next
// channel is lost.
TEST(XmlDescription, UnreadablePortsYieldNoMappingAndTheRestGoesOn) {
    // The port under test comes between its channel's own mapping and a
    // readable port; another channel follows.
    auto document = [](const std::string& portElement) {
        // "Good" on hwchannel 3 of channel 1 always gives key 300001, and "Later" always gives
        // 9/227, so every case differs only in the middle line.
        return R"(<channels><channel type="Ethernet" number="1" network="Net"><channel_properties>)"
               R"(<elist name="ports">)" + portElement + R"(<eli name="port">name=Good;hwchannel=3</eli></elist>)"
               R"(</channel_properties></channel><channel type="CAN" number="9" network="Later"/></channels>)";
    };
    // Wraps a port text in the item element that the reader accepts.
    auto port = [](const std::string& text) { return "<eli name=\"port\">" + text + "</eli>"; };
    struct Case {
        const char* what;
        std::string portElement;
        // std::nullopt means the port under test adds nothing at all.
        std::optional<std::string> mapping;  // of the port under test
    };
    const Case cases[] = {
        {"no text", R"(<eli name="port"/>)", std::nullopt},
        {"empty element", port(""), std::nullopt},
        {"element before the text", port("<x/>name=A;hwchannel=1"), std::nullopt},
        {"hwchannel above the signed 32-bit range", port("name=A;hwchannel=2147483648"), std::nullopt},
        {"hwchannel below the signed 32-bit range", port("name=A;hwchannel=-2147483649"), std::nullopt},
        {"hwchannel of many digits", port("name=A;hwchannel=99999999999999999999999"), std::nullopt},
        {"hwchannel without digits", port("name=A;hwchannel=x7"), std::nullopt},
        {"hwchannel of a sign alone", port("name=A;hwchannel=-"), std::nullopt},
        {"unreadable hwchannel before a readable one", port("name=A;hwchannel=abc;hwchannel=1"), std::nullopt},
        // The key wraps modulo 2^32.
        {"largest hwchannel", port("name=A;hwchannel=2147483647"), portKey(2147483647u, 1) + "/1: Net::A"},
        // Its key wraps round to 1, the channel's own key: the channel's
        // mapping comes first and would always win, so the port's is not kept.
        {"smallest hwchannel", port("name=A;hwchannel=-2147483648"), std::nullopt},
        {"negative hwchannel", port("name=A;hwchannel=-1"), portKey(UINT32_MAX, 1) + "/1: Net::A"},
    };
    // The expected list is always the channel's own line, then the optional line of the port under
    // test, then Good and Later.
    for (const Case& c : cases) {
        Lines expected = {"1/1: Net"};
        if (c.mapping) expected.push_back(*c.mapping);
        // In the "largest" and "negative" cases, (2^31 − 1) × 100000 + 1 and (2^32 − 1) × 100000 +
        // 1 both wrap to 4294867297. Each case runs on its own, so the two never collide.
        expected.insert(expected.end(), {"300001/1: Net::Good", "9/227: Later"});
        EXPECT_EQ(mappingsOf({wholeXml(1, document(c.portElement))}), expected) << c.what;
    }
}

// A chunk completes its key's document when the length it states equals its own text length. Until
// then its text is only collected, and parsing happens once the completing chunk arrives.
TEST(XmlDescription, SplitDocumentsAreParsedWhenTheCompletingChunkArrives) {
    const std::string body = R"(<channels><channel type="CAN" number="1" network="Body"/></channels>)";
    const std::string chassis = R"(<channels><channel type="CAN" number="2" network="Chassis"/></channels>)";
    // The head is 20 bytes and the tail is the rest, so their lengths differ. Stating tail.size()
    // therefore completes the document only with the tail.
    const std::string head = body.substr(0, 20);
    const std::string tail = body.substr(20);
    struct Case {
        const char* what;
        std::vector<blf::AppText> chunks;
        Lines mappings;
    };
    // In "interleaved", Chassis completes before key 5 gets its tail, so its mapping comes first.
    // The raw value 8u << 24 | 0xFFFFFF puts 8 in bits 24-31 and 0xFFFFFF in bits 0-23. The head
    // is thus collected under key 8, and the tail under key 8 completes it.
    const Case cases[] = {
        {"whole", {xmlChunk(1, body.size(), body)}, {"1/227: Body"}},
        {"two chunks, the second states its own length",
         {xmlChunk(2, tail.size(), head), xmlChunk(2, tail.size(), tail)}, {"1/227: Body"}},
        {"first chunk only collected", {xmlChunk(3, tail.size(), head)}, {}},
        {"no chunk states its own length",
         {xmlChunk(4, body.size(), head), xmlChunk(4, body.size(), tail)}, {}},
        {"chunks of two documents interleaved",
         {xmlChunk(5, tail.size(), head), xmlChunk(6, chassis.size(), chassis), xmlChunk(5, tail.size(), tail)},
         {"2/227: Chassis", "1/227: Body"}},
        // The collected text stays: a second document under the same key is
        // parsed together with the first, whose "channels" element comes
        // first, and gives nothing new.
        {"second document under a used key",
         {xmlChunk(7, body.size(), body), xmlChunk(7, chassis.size(), chassis)}, {"1/227: Body"}},
        {"completion length in bits 0-23 only",
         {appText(2, 8u << 24 | 0xFFFFFF, head), xmlChunk(8, tail.size(), tail)}, {"1/227: Body"}},
    };
    // Each case starts from cleared state, so keys never carry over between cases.
    for (const Case& c : cases) EXPECT_EQ(mappingsOf(c.chunks), c.mappings) << c.what;
}

// Hardware channel 2 gives key 200001 and takes the port's name. Hardware channel 0 gives key 1,
// the channel's own key, and takes "Net". Hardware channel 3 gives 300001, which no mapping
// selects. Its packet is named with the key in hexadecimal ("493E1"), not with the decimal name
// proposed.
TEST(XmlDescription, PortsNameThePacketsOfTheirHardwareChannel) {
    strandel::detail::reset_xml_channel_mapping();
    TempDir dir;
    const std::string path = dir.file("out.pcapng");
    PcapngExporter exporter(path, "");
    blf::AppText description = wholeXml(1, ethernetPorts({"name=Port1;hwchannel=2"}));
    configure_channels(&exporter, &description);
    // Ethernet packets as the encoders hand them over: the key qualified by
    // the hardware channel, its decimal text proposed as name.
    const uint8_t frame[60] = {};
    for (uint32_t hardwareChannel : {2u, 0u, 3u}) {
        const uint32_t key = strandel::hardware_channel_key(hardwareChannel, 1);
        const std::string proposed = std::to_string(key);
        // A zeroed header with both lengths set to the 60-byte frame, so each packet is complete.
        pcapng_packet_header header{};
        header.captured_length = header.original_length = sizeof frame;
        exporter.write_packet(key, {strandel::link_type_ethernet, proposed.c_str(), nullptr, 1000000000}, header,
                              frame);
    }
    // The file is only read back after close returns 0.
    ASSERT_EQ(exporter.close(), 0);
    std::vector<std::string> names;
    for (const pcapng_test::Packet& packet : pcapng_test::readPackets(path)) names.push_back(packet.name);
    EXPECT_EQ(names, (Lines{"Net::Port1", "Net", "493E1"}));
}

// The name is cut to the limit and then, if a UTF-8 character straddles it, back to that
// character's first byte. For example, 21848 euro signs (65544 bytes) cut at 65534 = 3 × 21844 + 2
// split the 21845th sign after 2 bytes, so 65532 bytes (max − 2) remain.
TEST(MetadataInterfaceName, CutToAnOptionOnACharacterBoundary) {
    const size_t max = strandel::max_interface_name_length;  // 65534: 65535 bytes with the NUL
    const std::string euro = "\xE2\x82\xAC";
    const std::string four = "\xF0\x9F\x9A\x97";
    // Only whole units are appended, so the text never exceeds `bytes`: 65544 / 3 gives exactly
    // 21848 euro signs.
    auto repeat = [](const std::string& unit, size_t bytes) {
        std::string text;
        while (text.size() + unit.size() <= bytes) text += unit;
        return text;
    };
    struct Case {
        const char* what;
        std::string name;
        size_t length;  // bytes kept
    };
    // For the two-byte case, "a" plus 32766 two-byte characters is 65533 bytes; the 32767th would
    // end at 65535. A four-byte character starting at max − 3 would need four bytes but only three
    // fit, so it is dropped whole. One starting at max − 4 ends at the limit and only the "b"
    // goes.
    const Case cases[] = {
        {"short", "Body", 4},
        {"at the limit", std::string(max, 'a'), max},
        {"one byte over", std::string(max + 1, 'a'), max},
        {"far over", std::string(300000, 'a'), max},
        {"three-byte character across the limit", repeat(euro, max + 10), max - 2},
        {"two-byte character across the limit", "a" + repeat("\xC3\xA9", max + 10), max - 1},
        {"four-byte character across the limit, cut after its first byte", std::string(max - 1, 'a') + four, max - 1},
        {"four-byte character across the limit, cut after its third byte", std::string(max - 3, 'a') + four, max - 3},
        {"character ending at the limit", std::string(max - 4, 'a') + four + "b", max},
    };
    for (const Case& c : cases) {
        const std::string fitted = strandel::fit_interface_name(c.name);
        EXPECT_EQ(fitted.size(), c.length) << c.what;
        // The kept bytes must be a prefix of the name, not a re-encoding.
        EXPECT_EQ(fitted, c.name.substr(0, c.length)) << c.what;
    }
}

// Names from both sources, an XML network and a database record, are cut by the same rule, here to
// 65534 ASCII bytes.
TEST(MetadataInterfaceName, LongMetadataNamesAreCut) {
    const std::string longName(70000, 'n');
    const std::string xml = R"(<channels><channel type="CAN" number="1" network=")" + longName + R"("/></channels>)";
    // The record selects channel 2, so it differs from the XML channel 1 and is not dropped as a
    // repeat.
    const Lines expected = {"1/227: " + std::string(65534, 'n'), "2/227: " + std::string(65534, 'n')};
    EXPECT_EQ(mappingsOf({wholeXml(1, xml), dbRecord(1, 2, "db;" + longName)}), expected);
}

// Metadata that repeats itself adds nothing: a mapping whose `when` the
// list already holds could never apply, since the one before it matches
// every packet it would.
TEST(RepeatedMetadata, AddsEachSelectionOnce) {
    // The MOST channel has no link type, so it selects channel 1 on every link type, which CAN's
    // 1/227 does not equal.
    const std::string body = R"(<channels><channel type="CAN" number="1" network="Body"/></channels>)";
    const std::string most = R"(<channels><channel type="MOST" number="1" network="Ring"/></channels>)";
    struct Case {
        const char* what;
        std::vector<blf::AppText> objects;
        Lines mappings;
    };
    // Only the first mapping for a given channel and link type is kept, across sources too. A
    // record naming channel 1 on CAN makes the later XML channel 1 add nothing. The same channel
    // on LIN is a different selection. 1/- after 1/227 is kept because its `when` differs, even
    // though it matches more packets.
    const Case cases[] = {
        {"the same record twice", {dbRecord(1, 2, "db;A"), dbRecord(1, 2, "db;A")}, {"2/227: A"}},
        {"a second name for a channel", {dbRecord(1, 2, "db;A"), dbRecord(1, 2, "db;B")}, {"2/227: A"}},
        {"the same channel on another bus", {dbRecord(1, 2, "db;A"), dbRecord(5, 2, "db;B")},
         {"2/227: A", "2/212: B"}},
        {"a record and a description of one channel", {dbRecord(1, 1, "db;A"), wholeXml(1, body)}, {"1/227: A"}},
        {"a channel of every link type beside one of CAN", {wholeXml(1, body), wholeXml(2, most)},
         {"1/227: Body", "1/-: Ring"}},
        {"one description under three keys", {wholeXml(1, body), wholeXml(2, body), wholeXml(3, body)},
         {"1/227: Body"}},
    };
    for (const Case& c : cases) EXPECT_EQ(mappingsOf(c.objects), c.mappings) << c.what;
}

// What the metadata of a run led to: its mappings and the reason it was
// partly skipped, if it was.
struct Outcome {
    // The mapping lines in the exporter's order.
    Lines mappings;
    // std::nullopt when no metadata was skipped.
    std::optional<std::string> skipped;
};

// Runs like mappingsOf, but also collects skipped_channel_metadata() after all objects are
// configured.
Outcome outcomeOf(const std::vector<blf::AppText>& objects) {
    strandel::detail::reset_xml_channel_mapping();
    TempDir dir;
    PcapngExporter exporter(dir.file("out.pcapng"), "");
    // Each object is copied into a local, so the test's own list is left untouched by
    // configure_channels.
    for (blf::AppText object : objects) configure_channels(&exporter, &object);
    exporter.close();
    Outcome outcome;
    for (const channel_mapping& m : exporter.mappings()) outcome.mappings.push_back(describe(m));
    outcome.skipped = strandel::skipped_channel_metadata();
    return outcome;
}

// The work that descriptions cause is bounded: a key is parsed when a chunk
// completes it with text not parsed before, at most sixteen times.
TEST(XmlDescription, AKeyIsParsedAtMostSixteenTimes) {
    // Without "</channels>" the head is not well-formed, so each completion before the end tag
    // fails to parse.
    const std::string head = R"(<channels><channel type="CAN" number="1" network="Body"/>)";
    // The head, never complete on its own, then `blanks` chunks of one blank
    // that each complete it (and fail to parse), then the end tag.
    auto growing = [&](int blanks) {
        // The head states length 1, which is not its own size, so it is only collected.
        std::vector<blf::AppText> objects{xmlChunk(1, 1, head)};
        for (int i = 0; i < blanks; ++i) objects.push_back(xmlChunk(1, 1, " "));
        objects.push_back(wholeXml(1, "</channels>"));
        return objects;
    };
    // The reason names the key, 1, and the limit, 16.
    const std::string tooOften = "channel metadata skipped: the XML channel description 1 is completed more than 16 times";
    struct Case {
        const char* what;
        std::vector<blf::AppText> objects;
        Lines mappings;
        std::optional<std::string> skipped;
    };
    // growing(15) gives 15 failed parses plus the final one: 16, the most allowed. growing(16)
    // gives a 17th, so the key is given up and even the full document yields nothing.
    std::vector<Case> cases = {
        {"sixteenth parse", growing(15), {"1/227: Body"}, std::nullopt},
        {"seventeenth parse", growing(16), {}, tooOften},
    };
    // Completions that add no text parse nothing again and count for
    // nothing: a thousand of them, then the end tag.
    Case empty{"completions without new text", {xmlChunk(1, 0, head)}, {"1/227: Body"}, std::nullopt};
    for (int i = 0; i < 1000; ++i) empty.objects.push_back(xmlChunk(1, 0, ""));
    empty.objects.push_back(wholeXml(1, "</channels>"));
    cases.push_back(empty);
    // Once given up, a key stays given up; other keys go on.
    Case later{"chunks after the key was given up", growing(16), {"2/227: Other"}, tooOften};
    // This whole blank would complete key 1 again, but key 1 is already given up, so it neither
    // parses nor changes the reason.
    later.objects.push_back(wholeXml(1, " "));
    later.objects.push_back(wholeXml(2, R"(<channels><channel type="CAN" number="2" network="Other"/></channels>)"));
    cases.push_back(later);
    for (const Case& c : cases) {
        const Outcome outcome = outcomeOf(c.objects);
        EXPECT_EQ(outcome.mappings, c.mappings) << c.what;
        EXPECT_EQ(outcome.skipped, c.skipped) << c.what;
    }
}

// The text a description may collect is bounded: 1 MiB for one key and
// 4 MiB for all keys together. A key whose text would grow beyond them is
// given up, chunks that follow included.
TEST(XmlDescription, TextsAreBoundedPerKeyAndInAll) {
    // perKey is 1048576 bytes. Four keys at that size reach the 4194304-byte total exactly.
    const size_t perKey = strandel::max_xml_description_size;
    const std::string document = R"(<channels><channel type="CAN" number="1" network="Body"/></channels>)";
    // A whole document padded with blanks to `size` bytes, under `key`.
    auto padded = [&](uint32_t key, size_t size, uint32_t chl = 1) {
        // The channel number is substituted so each key maps a different channel and no mapping is
        // dropped as a repeat. The blanks padded after the end tag keep the document parseable.
        std::string text = document;
        text.replace(text.find("\"1\""), 3, "\"" + std::to_string(chl) + "\"");
        text.resize(size, ' ');
        return wholeXml(key, text);
    };
    const std::string keyTooLong =
        "channel metadata skipped: the XML channel description 1 grows beyond 1048576 bytes";
    const std::string allTooLong = "channel metadata skipped: the XML channel descriptions grow beyond 4194304 bytes in all";
    struct Case {
        const char* what;
        std::vector<blf::AppText> objects;
        Lines mappings;
        std::optional<std::string> skipped;
    };
    // A text of exactly the bound is accepted; one byte more gives the key up. In "second chunk",
    // 20 + (perKey − 19) = perKey + 1 bytes are collected. No chunk states its own length of 5, so
    // the bound trips on collection alone. The fifth key is small but pushes the total past 4 MiB,
    // so only it is lost. A database record after a given-up key is still mapped.
    const Case cases[] = {
        {"one key at its bound", {padded(1, perKey)}, {"1/227: Body"}, std::nullopt},
        {"one key a byte beyond", {padded(1, perKey + 1)}, {}, keyTooLong},
        {"one key beyond in its second chunk",
         {xmlChunk(1, 5, document.substr(0, 20)), xmlChunk(1, 5, std::string(perKey - 19, ' ')),
          xmlChunk(1, 5, document.substr(20))},
         {}, keyTooLong},
        {"four keys at their bound", {padded(1, perKey), padded(2, perKey, 2), padded(3, perKey, 3), padded(4, perKey, 4)},
         {"1/227: Body", "2/227: Body", "3/227: Body", "4/227: Body"}, std::nullopt},
        {"a fifth key", {padded(1, perKey), padded(2, perKey, 2), padded(3, perKey, 3), padded(4, perKey, 4),
                         padded(5, document.size(), 5)},
         {"1/227: Body", "2/227: Body", "3/227: Body", "4/227: Body"}, allTooLong},
        {"other metadata goes on", {padded(1, perKey + 1), dbRecord(1, 7, "db;Seven")}, {"7/227: Seven"},
         keyTooLong},
    };
    // Both the mappings and the reason must match; std::nullopt means nothing was skipped.
    for (const Case& c : cases) {
        const Outcome outcome = outcomeOf(c.objects);
        EXPECT_EQ(outcome.mappings, c.mappings) << c.what;
        EXPECT_EQ(outcome.skipped, c.skipped) << c.what;
    }
}

}  // namespace
