// Writes the seed corpora that the project's own writers make:
//   fuzz_seeds <directory of the fuzz targets>
// Each target's seeds go to <directory>/<target>/corpus. They are kept in
// the repository; run this again only to renew them.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "blf/CanFdMessage64.h"
#include "blf/CanMessage.h"
#include "blf/EthernetFrameEx.h"
#include "blf/File.h"
#include "blf/FlexRayVFrReceiveMsgEx.h"
#include "blf/ObjectType.h"
#include "metadata_objects.h"
#include "pcapng_ext.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Objects = std::vector<std::unique_ptr<blf::ObjectHeaderBase>>;
using metadata_objects::dbRecord;
using metadata_objects::owned;
using metadata_objects::xmlChunk;

// Set from the command line in main; every seed path starts with it.
std::string root;

// The target's corpus directory must already exist: the ofstream in writeBytes does not create it,
// so the write then throws.
std::string seed(const std::string& target, const std::string& name) { return root + "/" + target + "/corpus/" + name; }

// The trunc flag replaces an earlier seed; a failed open leaves the stream failed, so the check
// after the write catches that case as well.
void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

void writeText(const std::string& path, const std::string& text) { writeBytes(path, Bytes(text.begin(), text.end())); }

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBlf(const std::string& path, Objects objects, uint32_t containerSize, int level) {
    blf::File file;
    file.compressionLevel = level;
    file.setDefaultLogContainerSize(containerSize);
    file.statistics.startDate = {2024, 6, 3, 12, 8, 30, 15, 250};
    file.open(path, std::ios_base::out);
    if (!file.is_open()) throw std::runtime_error(path + ": cannot be created");
    // Each object is released from its unique_ptr as it is handed to write, so the vector no
    // longer deletes it.
    for (auto& object : objects) file.write(object.release());
    file.close();
}

// Every call gives the same 8-byte frame with ID 0x123 at timestamp 1000; only the channel
// differs.
std::unique_ptr<blf::CanMessage> canMessage(uint16_t channel) {
    auto m = std::make_unique<blf::CanMessage>();
    m->channel = channel;
    m->id = 0x123;
    m->dlc = 8;
    m->data = {1, 2, 3, 4, 5, 6, 7, 8};
    m->timestamp = 1000;
    return m;
}

// One CAN channel named Body and one Ethernet channel whose port names hardware channel 2; the
// seed builders split it at byte 100 and at byte 120, so it must stay longer than 120 characters.
const char* const xmlDescription =
    R"(<channels><channel type="CAN" number="1" network="Body"/>)"
    R"(<channel type="Ethernet" number="1" network="Net"><channel_properties><elist name="ports">)"
    R"(<eli name="port">name=Port1;hwchannel=2</eli></elist></channel_properties></channel></channels>)";

void blfSeeds() {
    const std::string target = "blf_convert";
    // One object of every converted class, most with what their defaults
    // hold, in small stored containers that objects straddle.
    const blf::ObjectType converted[] = {
        blf::ObjectType::CanErrorFrame, blf::ObjectType::LinMessage, blf::ObjectType::LinCrcError,
        blf::ObjectType::LinReceiveError, blf::ObjectType::LinSendError, blf::ObjectType::LinSlaveTimeout,
        blf::ObjectType::LinSyncError, blf::ObjectType::FlexRayData, blf::ObjectType::FlexRaySync,
        blf::ObjectType::FlexRayV6StartCycleEvent, blf::ObjectType::FlexRayV6Message, blf::ObjectType::FlexRayVFrError,
        blf::ObjectType::FlexRayVFrStatus, blf::ObjectType::FlexRayVFrStartCycle, blf::ObjectType::FlexRayVFrReceiveMsg,
        blf::ObjectType::LinMessage2, blf::ObjectType::LinSendError2, blf::ObjectType::LinSyncError2,
        blf::ObjectType::LinCrcError2, blf::ObjectType::LinReceiveError2, blf::ObjectType::EthernetFrame,
        blf::ObjectType::CanErrorFrameExt, blf::ObjectType::CanMessage2, blf::ObjectType::CanFdMessage,
        blf::ObjectType::CanFdErrorFrame64, blf::ObjectType::EthernetFrameForwarded};
    Objects objects;
    objects.push_back(canMessage(1));
    for (blf::ObjectType type : converted) objects.emplace_back(blf::File::createObject(type));
    auto fd = std::make_unique<blf::CanFdMessage64>();
    fd->channel = 2;
    // dataLength agrees with the 48 bytes held, a length that CAN FD allows and classic CAN does
    // not.
    fd->dataLength = 48;
    fd->data.assign(48, 0xA5);
    objects.push_back(std::move(fd));
    auto flexray = std::make_unique<blf::FlexRayVFrReceiveMsgEx>();
    flexray->frameId = 7;
    flexray->data = {1, 2, 3, 4};
    objects.push_back(std::move(flexray));
    writeBlf(seed(target, "converted-classes.blf"), std::move(objects), 512, 0);

    // Channel metadata and the frames it names: a database record, an XML
    // description in two chunks.
    const std::string xml = xmlDescription;
    // The two parts together hold the description exactly, so it arrives in two chunks.
    const std::string head = xml.substr(0, 100);
    const std::string tail = xml.substr(100);
    objects.clear();
    objects.push_back(owned(dbRecord(1, 2, "db;Powertrain;x")));  // CAN channel 2
    objects.push_back(owned(xmlChunk(1, tail.size(), head)));
    objects.push_back(owned(xmlChunk(1, tail.size(), tail)));
    // Channel 1 is named by the XML description and channel 2 by the database record, so each CAN
    // message falls on a channel that metadata names.
    objects.push_back(canMessage(1));
    objects.push_back(canMessage(2));
    auto ethernet = std::make_unique<blf::EthernetFrameEx>();
    ethernet->channel = 1;
    // Channel 1 on hardware channel 2 matches the XML port entry hwchannel=2 under Ethernet
    // channel 1.
    ethernet->hardwareChannel = 2;
    // A 14-byte Ethernet header and no payload: broadcast destination, source 01:02:03:04:05:06
    // and EtherType 0x0800.
    ethernet->frameData = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 0x08, 0x00};
    objects.push_back(std::move(ethernet));
    writeBlf(seed(target, "channel-metadata.blf"), std::move(objects), 256, 0);

    // Every class the library knows, default-constructed, compressed.
    objects.clear();
    // Type numbers for which createObject gives null are left out; the rest go into 0x20000-byte
    // (128 KiB) containers at level 6, so this seed is compressed.
    for (uint32_t type = 1; type <= 131; ++type) {
        if (blf::ObjectHeaderBase* object = blf::File::createObject(static_cast<blf::ObjectType>(type)))
            objects.emplace_back(object);
    }
    writeBlf(seed(target, "every-class.blf"), std::move(objects), 0x20000, 6);
}

// A pcapng packet as the library takes it.
struct Packet {
    pcapng_packet_interface interface;
    pcapng_packet_header header;
    Bytes data;
};

// A failed open throws before any packet is written; only pcapng_close's result is checked after
// that.
void writePcapng(const std::string& path, const std::vector<Packet>& packets) {
    pcapng_handle* handle = pcapng_open(path.c_str(), "wb");
    if (!handle) throw std::runtime_error(path + ": cannot be created");
    for (const Packet& p : packets) pcapng_write_packet(handle, &p.interface, &p.header, p.data.data());
    if (pcapng_close(handle) != 0) throw std::runtime_error(path + ": cannot be written");
}

Packet packet(uint16_t linkType, const char* name, uint64_t resolution, Bytes data) {
    // The name fills both the interface's name and its description; the header starts zeroed, so
    // only the timestamp and lengths are set.
    Packet p{{linkType, name, name, resolution}, {}, std::move(data)};
    p.header.timestamp = {1718181015, 250001000};
    p.header.captured_length = p.header.original_length = static_cast<uint32_t>(p.data.size());
    return p;
}

// Big-endian shifts by 24, 16, 8, 0 and little-endian by 0, 8, 16, 24: 0x1A2B3C4D big-endian gives
// bytes 1A 2B 3C 4D, little-endian 4D 3C 2B 1A.
void put32(Bytes& out, uint32_t v, bool big) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (big ? 24 - 8 * i : 8 * i)));
}

void put16(Bytes& out, uint16_t v, bool big) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(v >> (big ? 8 - 8 * i : 8 * i)));
}

void pcapngSeeds() {
    const std::string target = "pcapng_read";
    Packet can = packet(227, "Body", 1000000000, {0, 0, 1, 0x23, 2, 0, 0, 0, 0xAA, 0xBB});
    can.header.comment = "note";
    can.header.flags = 1;
    Packet lin = packet(212, "Door", 100000, {1, 0, 0, 0, 0x21, 0x12, 0x55, 0, 0xAA, 0xBB});
    lin.header.dropcount = 2;
    lin.header.queue = 3;
    Packet ethernet = packet(1, nullptr, 0, Bytes(14, 0xFF));
    const std::string packets = seed(target, "packets.pcapng");
    writePcapng(packets, {can, lin, ethernet, can});

    // Two sections, the second with interfaces of its own.
    const std::string second = seed(target, "two-sections.pcapng");
    // This file first holds the LIN packet alone; it is then read back and overwritten by
    // packets.pcapng followed by that content, so the result has two section headers.
    writePcapng(second, {lin});
    Bytes both = readBytes(packets);
    const Bytes more = readBytes(second);
    both.insert(both.end(), more.begin(), more.end());
    writeBytes(second, both);

    // Big-endian: an interface with a name and if_tsresol 9, an enhanced
    // packet with options, and a simple packet.
    Bytes be;
    // Section header block: type, total length 28, byte-order magic, version 1.0, section length
    // all ones (unknown) and trailing length: 4+4+4+2+2+8+4 = 28.
    for (uint32_t v : {0x0A0D0D0Au, 28u, 0x1A2B3C4Du}) put32(be, v, true);
    put16(be, 1, true), put16(be, 0, true), put32(be, 0xFFFFFFFF, true), put32(be, 0xFFFFFFFF, true), put32(be, 28, true);
    // Interface description block of 36 bytes: link type 1, snap length 0, option 2 (if_name)
    // "be0" with its NUL, option 9 (if_tsresol) one byte 9 padded to four, then the trailing 36.
    put32(be, 1, true), put32(be, 36, true), put16(be, 1, true), put16(be, 0, true), put32(be, 0, true);
    put16(be, 2, true), put16(be, 4, true), be.insert(be.end(), {'b', 'e', '0', 0});
    put16(be, 9, true), put16(be, 1, true), be.insert(be.end(), {9, 0, 0, 0});
    put32(be, 36, true);
    // Enhanced packet block on interface 0: timestamp high 0, low 1000000005, which at if_tsresol
    // 9 is 1.000000005 s; 3 captured and 3 original bytes, padded to four.
    put32(be, 6, true), put32(be, 56, true), put32(be, 0, true), put32(be, 0, true), put32(be, 1000000005, true);
    put32(be, 3, true), put32(be, 3, true), be.insert(be.end(), {0xAA, 0xBB, 0xCC, 0});
    // Options epb_flags 1 and opt_comment "hi", then end of options; 20 + 8 + 4 + 8 + 8 + 4 + 4 =
    // 56 matches both length fields.
    put16(be, 2, true), put16(be, 4, true), put32(be, 1, true);
    put16(be, 1, true), put16(be, 2, true), be.insert(be.end(), {'h', 'i', 0, 0});
    put32(be, 0, true), put32(be, 56, true);
    // Simple packet block of 20 bytes: original length 2, bytes 11 22 padded to four, trailing
    // length 20.
    put32(be, 3, true), put32(be, 20, true), put32(be, 2, true), be.insert(be.end(), {0x11, 0x22, 0, 0});
    put32(be, 20, true);
    writeBytes(seed(target, "big-endian.pcapng"), be);
}

void mapSeeds() {
    const std::string target = "channel_map";
    // chl_id comes as a number, a hex string and a decimal string with a leading zero, and the
    // last mapping has an empty when.
    writeText(seed(target, "every-key.json"), R"({"version": 1, "comment": "seed",
 "mappings": [
  {"when": {"chl_id": 1}, "change": {"inf_name": "Powertrain", "pkt_dir": "Tx"}},
  {"when": {"chl_id": "0x1A", "pkt_dir": "Rx"}, "change": {"chl_id": "032", "pkt_dir": "undefined"}},
  {"when": {"inf_name": "2"}, "change": {"inf_name": "Body"}},
  {"when": {}, "change": {"inf_name": "All"}}
 ]}
)");
    // 4294967295 is the largest 32-bit value and 26.0 a whole number written as a float; true and
    // " 7" are keys of other JSON forms.
    writeText(seed(target, "numbers.json"),
              R"({"version": 1.0, "mappings": [{"when": {"chl_id": 4294967295}, "change": {"chl_id": 26.0}},)"
              R"( {"when": {"chl_id": true}, "change": {"chl_id": " 7"}}]})");
    // Keys that are no 32-bit whole numbers make the map bad.
    writeText(seed(target, "refused-numbers.json"),
              R"({"version": 1, "mappings": [{"when": {"chl_id": 4294967296}, "change": {"chl_id": 26.5}}]})");
    writeText(seed(target, "empty.json"), R"({"version": true, "mappings": []})");
}

// One record of the channel metadata target's input.
void record(Bytes& out, uint8_t op, uint32_t sourceInfo, const std::string& text) {
    // The layout the channel_metadata target reads; the cast keeps only the low 16 bits of a
    // longer text's size.
    out.push_back(op);
    put32(out, sourceInfo, false);
    put16(out, static_cast<uint16_t>(text.size()), false);
    out.insert(out.end(), text.begin(), text.end());
}

void metadataSeeds() {
    const std::string target = "channel_metadata";
    // Packets: op bits 2-3 the link type (0 Ethernet, 1 FlexRay, 2 LIN,
    // 3 SocketCAN), bit 4 a proposed name.
    const uint8_t canPacket = 0 | 3 << 2 | 0x10;
    // So canPacket is 0x1C (link type index 3, name proposed), linPacket 0x08 (index 2, no name)
    // and ethernetPacket 0x10 (index 0, name proposed).
    const uint8_t linPacket = 0 | 2 << 2;
    const uint8_t ethernetPacket = 0 | 0 << 2 | 0x10;
    Bytes db;
    record(db, canPacket, 2, "");
    // Kind 1 records with one number in bits 16-23 and another in bits 8-15 of sourceInfo, e.g. 1
    // << 16 | 2 << 8 = 0x00010200; the texts include empty fields and a single field after db.
    record(db, 1, 1 << 16 | 2 << 8, "db;Powertrain;x");
    record(db, 1, 5 << 16 | 3 << 8, "db;Door");
    record(db, 1, 7 << 16 | 4 << 8, "db;;");
    record(db, 1, 11 << 16 | 5 << 8, "db;Backbone");
    // Op 15 has kind 3 and 3 in bits 2-7, so the target gives this text source 3 instead of 1.
    record(db, 3 | 3 << 2, 1 << 16 | 6 << 8, "db;Other source");
    record(db, canPacket, 2, "");
    record(db, linPacket, 3, "");
    writeBytes(seed(target, "database-records.bin"), db);

    const std::string xml = xmlDescription;
    Bytes chunks;
    // The first chunk holds 120 bytes and states the remaining length in the low 24 bits; the
    // second, op 0x82, has bit 7 set, so the target puts its own length there.
    record(chunks, 2, 1u << 24 | static_cast<uint32_t>(xml.size() - 120), xml.substr(0, 120));
    record(chunks, 2 | 0x80, 1u << 24, xml.substr(120));
    record(chunks, canPacket, 1, "");
    // Key 200001 is hardware channel 2, channel 1 under hardware * 100000 + channel, the pair the
    // XML port entry names.
    record(chunks, ethernetPacket, 200001, "");
    // A second description whole in one chunk, top byte 2, naming LIN channel 3 and FlexRay
    // channel 4; the LIN packet on key 3 follows it.
    record(chunks, 2 | 0x80, 2u << 24, R"(<channels><channel type="LIN" number="3" network="L"/><channel type="FlexRay" number="4" network="F"/></channels>)");
    record(chunks, linPacket, 3, "");
    writeBytes(seed(target, "xml-description.bin"), chunks);
}

void ascSeeds() {
    const std::string target = "from_asc";
    // One line of each kind: date and base headers, channel names, a bus mapping, then standard
    // and extended (x) CAN frames, CAN FD, LIN, Ethernet, FlexRay and an error frame in the
    // trigger block.
    writeText(seed(target, "every-line.asc"),
              "date Tue Nov 14 10:13:20.000 PM 2023\n"
              "base hex  timestamps absolute\n"
              "CAN Kanal 1: Engine\n"
              "LIN Kanal 1: Door\n"
              "//BusMapping: CAN 2 = Powertrain\n"
              "Begin Triggerblock Tue Nov 14 10:13:20.0 PM 2023\n"
              "   0.010000 1  123  Rx   d 8 01 02 03 04 05 06 07 08\n"
              " 0.011 2 1FFFFFFFx Tx d 2 AA BB\n"
              " 0.012 CANFD 1 Rx 1A3 MyMsg_1 1 0 8 8 00 01 02 03 04 05 06 07 0 0 3000 0 0 0 0 0\n"
              " 0.013 L1 12 Rx 2 AA BB checksum = 85\n"
              " 0.014 ETH 1 Rx 3:AABBCC\n"
              " 2.5 Fr RMSG 0 0 1 1 123 3F Rx 0 1C 5 6 5A5 name 8 0 01 02 03 04 05 06 07 08\n"
              " 0.015 1  ErrorFrame\n"
              "End TriggerBlock\n");
}

}  // namespace

// Exits 2 on wrong usage and 1 at the first seed that cannot be written; seeds written before that
// stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds <directory of the fuzz targets>\n";
        return 2;
    }
    root = argv[1];
    try {
        blfSeeds();
        pcapngSeeds();
        mapSeeds();
        metadataSeeds();
        ascSeeds();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
