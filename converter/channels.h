// Channel metadata that a BLF file carries in application-text objects:
// database channel records and XML channel descriptions become channel
// mappings of the exporter, so that the packets of the described channels
// go to interfaces with the configured names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "blf/AppText.h"
#include "pcapng_exporter.h"

namespace tinyxml2 {
class XMLElement;
}

namespace strandel {

// Appends the mappings that `object` describes to `exporter`'s list: a
// database channel record (source 1) or a chunk of an XML channel
// description (source 2); any other source describes nothing. `exporter`
// must be the main loop's own exporter, so that the mappings apply to the
// objects read after this one. The object stays the caller's.
void configure_channels(pcapng_exporter::PcapngExporter* exporter, blf::AppText* object);

// A database channel record: bits 8-15 of sourceInfo hold the channel, bits
// 16-23 the bus type, and the text's second ';'-separated field names the
// channel. At most one mapping.
void configure_db_channel(pcapng_exporter::PcapngExporter* exporter, blf::AppText* object);

// One chunk of an XML channel description: bits 24-31 of sourceInfo hold
// the document key, bits 0-23 the completion length. Chunks are collected
// per key for the whole run; a chunk whose own length equals its completion
// length completes the document, and everything collected under its key is
// parsed then, unless it is the text already parsed. What this costs is
// bounded: a key whose text would grow beyond max_xml_description_size (or
// all keys' beyond max_xml_descriptions_size), or that is completed more
// than max_xml_description_parses times, is given up from that chunk on
// (skipped_channel_metadata says so).
void configure_xml_channels(pcapng_exporter::PcapngExporter* exporter, blf::AppText* object);

constexpr size_t max_xml_description_size = 1 << 20;
constexpr size_t max_xml_descriptions_size = 4 << 20;
constexpr unsigned max_xml_description_parses = 16;

// Why channel metadata was left unread in this run (the first reason, as a
// line for the user), or nothing when all of it was read.
std::optional<std::string> skipped_channel_metadata();

// The mappings of one "channel" element: the channel's own, then one per
// readable port.
void configure_xml_channel(pcapng_exporter::PcapngExporter* exporter, tinyxml2::XMLElement* channel);

// The link type of a database bus type (CAN, LIN, FlexRay, Ethernet).
std::optional<uint16_t> bus_type_to_linklayer(uint32_t bus_type);
// The link type of an XML bus name, compared exactly.
std::optional<uint16_t> bus_name_to_linklayer(const std::string& bus_name);

// The fields of `text` as a line reader yields them with `separator` as line
// end: "a;;b" gives a, "" and b; "a;" gives a alone; "" gives nothing.
std::vector<std::string> split(const std::string& text, char separator);

using pcapng_exporter::max_interface_name_length;

// `name` cut to at most max_interface_name_length bytes, never inside a
// UTF-8 sequence.
std::string fit_interface_name(std::string name);

namespace detail {

// Forgets every XML channel description collected so far and any skipped
// metadata, as at the start of a run. The program never calls it: a
// description may be split over objects anywhere in the file, so it keeps
// what it collects for the whole run. Tests call it to start each case from
// nothing.
void reset_xml_channel_mapping();

}  // namespace detail

}  // namespace strandel
