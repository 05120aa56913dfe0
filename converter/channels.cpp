#include "channels.h"

#include <cstdint>
#include <map>
#include <tinyxml2.h>
#include <utility>

#include "encoder.h"

namespace strandel {

namespace {

using pcapng_exporter::channel_mapping;

// The bus types of a database channel record (bits 16-23 of its
// sourceInfo) that have a link type.
constexpr uint32_t BusTypeCan = 1;
constexpr uint32_t BusTypeLin = 5;
constexpr uint32_t BusTypeFlexRay = 7;
constexpr uint32_t BusTypeEthernet = 11;

// One XML channel description being collected.
struct xml_description {
    std::string text;      // every chunk of its key, in arrival order
    size_t parsed = 0;     // size of `text` when it was last parsed
    unsigned parses = 0;
    bool abandoned = false;  // over a bound: its chunks are no longer read
};

// The XML channel descriptions collected so far, by document key. A
// document may be split over several objects, so the texts are kept for the
// whole run.
std::map<int, xml_description> xml_channel_mapping;
size_t xml_collected = 0;  // bytes held by all of them
// Why channel metadata was first left unread, once that has happened.
std::optional<std::string> metadata_skipped;

void skip_metadata(std::string reason) {
    if (!metadata_skipped) metadata_skipped = "channel metadata skipped: " + std::move(reason);
}

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool is_leading_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A hardware channel number: leading white space, an optional sign, then
// decimal digits up to the first other character. None when there is no
// digit or the value lies outside the signed 32-bit range.
std::optional<int32_t> parse_hardware_channel(const std::string& value) {
    size_t i = 0;
    while (i < value.size() && is_leading_space(value[i])) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    const size_t first_digit = i;
    const int64_t limit = negative ? -int64_t{INT32_MIN} : int64_t{INT32_MAX};
    int64_t magnitude = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (value[i] - '0');
        if (magnitude > limit) return std::nullopt;
    }
    if (i == first_digit) return std::nullopt;
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// The mapping of one port of the channel `number` of `network`, from the
// port's text of ';'-separated key=value items; none when the text lacks a
// name or a hardware channel, or holds a hardware channel that cannot be
// read. Keys and values are taken exactly as written, white space included.
std::optional<channel_mapping> port_mapping(const char* text, const std::string& network, int number,
                                            std::optional<uint16_t> link_type) {
    if (!text) return std::nullopt;
    std::optional<std::string> name;
    std::optional<int32_t> hardware_channel;
    for (const std::string& item : split(text, ';')) {
        const std::vector<std::string> parts = split(item, '=');
        if (parts.empty()) continue;
        const std::string& key = parts.front();
        const std::string& value = parts.back();
        if (key == "name") {
            name = value;
        } else if (key == "hwchannel") {
            hardware_channel = parse_hardware_channel(value);
            if (!hardware_channel) return std::nullopt;
        }
    }
    if (!name || !hardware_channel) return std::nullopt;
    channel_mapping mapping;
    mapping.when.chl_id = hardware_channel_key(static_cast<uint32_t>(*hardware_channel), static_cast<uint32_t>(number));
    mapping.when.link_type = link_type;
    mapping.change.inf_name = fit_interface_name(network + "::" + *name);
    return mapping;
}

const char* attribute_or_empty(const tinyxml2::XMLElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? value : "";
}

// Parses one whole XML channel description and appends its mappings; a text
// that does not parse or has no "channels" element describes nothing.
void configure_xml_document(pcapng_exporter::PcapngExporter* exporter, const std::string& text) {
    // Only the predefined entities and character references are expanded:
    // the parser knows no entity declarations, so a document cannot grow
    // beyond its own text.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.c_str(), static_cast<size_t>(-1)) != tinyxml2::XML_SUCCESS) return;
    tinyxml2::XMLElement* channels = document.FirstChildElement("channels");
    if (!channels) return;
    for (tinyxml2::XMLElement* channel = channels->FirstChildElement("channel"); channel;
         channel = channel->NextSiblingElement("channel")) {
        configure_xml_channel(exporter, channel);
    }
}

}  // namespace

void configure_channels(pcapng_exporter::PcapngExporter* exporter, blf::AppText* object) {
    switch (object->source) {
    case blf::AppTextSourceDbChannel: configure_db_channel(exporter, object); break;
    case blf::AppTextSourceXmlChannels: configure_xml_channels(exporter, object); break;
    default: break;
    }
}

void configure_db_channel(pcapng_exporter::PcapngExporter* exporter, blf::AppText* object) {
    const uint32_t bus_type = (object->sourceInfo >> 16) & 0xFF;
    const uint32_t channel = (object->sourceInfo >> 8) & 0xFF;
    const std::optional<uint16_t> link_type = bus_type_to_linklayer(bus_type);
    if (!link_type) return;
    std::vector<std::string> fields = split(object->text, ';');
    if (fields.size() < 2) return;
    channel_mapping mapping;
    mapping.when.chl_id = channel;
    mapping.when.link_type = link_type;
    mapping.change.inf_name = fit_interface_name(std::move(fields[1]));
    exporter->append_mapping(std::move(mapping));
}

void configure_xml_channels(pcapng_exporter::PcapngExporter* exporter, blf::AppText* object) {
    const int key = static_cast<int>(object->sourceInfo >> 24);
    const uint32_t completion_length = object->sourceInfo & 0xFFFFFF;
    xml_description& description = xml_channel_mapping[key];
    if (description.abandoned) return;
    // Bounds on what a description may cost: the text of one key and of all
    // keys together, and how often one key is parsed. A chunk beyond them
    // would leave a hole in its document, so the whole key is given up.
    if (object->text.size() > max_xml_description_size - description.text.size()) {
        description.abandoned = true;
        skip_metadata("the XML channel description " + std::to_string(key) + " grows beyond " +
                      std::to_string(max_xml_description_size) + " bytes");
        return;
    }
    if (object->text.size() > max_xml_descriptions_size - xml_collected) {
        description.abandoned = true;
        skip_metadata("the XML channel descriptions grow beyond " + std::to_string(max_xml_descriptions_size) +
                      " bytes in all");
        return;
    }
    description.text += object->text;
    xml_collected += object->text.size();
    // The chunk that completes a document states its own length.
    if (object->textLength != completion_length) return;
    // Parsing the same text again would only yield the mappings it gave.
    if (description.parses > 0 && description.text.size() == description.parsed) return;
    if (description.parses == max_xml_description_parses) {
        description.abandoned = true;
        skip_metadata("the XML channel description " + std::to_string(key) + " is completed more than " +
                      std::to_string(max_xml_description_parses) + " times");
        return;
    }
    ++description.parses;
    description.parsed = description.text.size();
    configure_xml_document(exporter, description.text);
}

void configure_xml_channel(pcapng_exporter::PcapngExporter* exporter, tinyxml2::XMLElement* channel) {
    const std::string type = attribute_or_empty(channel, "type");
    const int number = channel->IntAttribute("number", 0);
    const std::string network = attribute_or_empty(channel, "network");
    const std::optional<uint16_t> link_type = bus_name_to_linklayer(type);

    if (!type.empty() && !network.empty()) {
        channel_mapping mapping;
        mapping.when.chl_id = static_cast<uint32_t>(number);
        mapping.when.link_type = link_type;
        mapping.change.inf_name = fit_interface_name(network);
        exporter->append_mapping(std::move(mapping));
    }

    tinyxml2::XMLElement* properties = channel->FirstChildElement("channel_properties");
    if (!properties) return;
    for (tinyxml2::XMLElement* list = properties->FirstChildElement("elist"); list;
         list = list->NextSiblingElement("elist")) {
        if (!list->Attribute("name", "ports")) continue;
        for (tinyxml2::XMLElement* item = list->FirstChildElement("eli"); item;
             item = item->NextSiblingElement("eli")) {
            if (!item->Attribute("name", "port")) continue;
            std::optional<channel_mapping> port = port_mapping(item->GetText(), network, number, link_type);
            if (port) exporter->append_mapping(std::move(*port));
        }
    }
}

std::optional<uint16_t> bus_type_to_linklayer(uint32_t bus_type) {
    switch (bus_type) {
    case BusTypeCan: return link_type_socketcan;
    case BusTypeLin: return link_type_lin;
    case BusTypeFlexRay: return link_type_flexray;
    case BusTypeEthernet: return link_type_ethernet;
    default: return std::nullopt;
    }
}

std::optional<uint16_t> bus_name_to_linklayer(const std::string& bus_name) {
    if (bus_name == "CAN") return link_type_socketcan;
    if (bus_name == "LIN") return link_type_lin;
    if (bus_name == "FlexRay") return link_type_flexray;
    if (bus_name == "Ethernet") return link_type_ethernet;
    return std::nullopt;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::optional<std::string> skipped_channel_metadata() { return metadata_skipped; }

namespace detail {

void reset_xml_channel_mapping() {
    xml_channel_mapping.clear();
    xml_collected = 0;
    metadata_skipped.reset();
}

}  // namespace detail

std::string fit_interface_name(std::string name) {
    if (name.size() <= max_interface_name_length) return name;
    // When the cut falls inside a character, the character goes whole: step
    // back to its lead byte, which a valid sequence has at most three bytes
    // before.
    size_t end = max_interface_name_length;
    size_t lead = end;
    while (lead > end - 3 && is_continuation_byte(name[lead])) --lead;
    if (!is_continuation_byte(name[lead])) end = lead;
    name.resize(end);
    return name;
}

}  // namespace strandel
