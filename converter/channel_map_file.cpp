#include "channel_map_file.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace pcapng_exporter {

namespace {

using nlohmann::json;

// A JSON number as a channel key: a whole number from 0 to 4294967295, as
// a string must be. 26.0 is the key 26; 1.5, -1 or 4294967297 are no keys,
// rather than the keys they would be cut or wrapped to.
uint32_t key_of_number(const json& value) {
    auto refuse = [&value](const char* why) { return std::invalid_argument("\"chl_id\" " + value.dump() + why); };
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > UINT32_MAX) throw refuse(" is beyond 32 bits");
    } else if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number < 0) throw refuse(" is negative");
        if (number > int64_t{UINT32_MAX}) throw refuse(" is beyond 32 bits");
    } else {
        const double number = value.get<double>();
        if (number < 0) throw refuse(" is negative");
        // A NaN is no whole number either.
        if (std::trunc(number) != number) throw refuse(" is not a whole number");
        if (number > double{UINT32_MAX}) throw refuse(" is beyond 32 bits");
    }
    return value.get<uint32_t>();
}

// A string channel key: an unsigned integer with automatic base (0x
// hexadecimal, leading 0 octal, else decimal), after optional leading white
// space and '+'. The whole string must be the number, and the number must be
// a 32-bit key: "-1" or "1abc" are no keys.
uint32_t key_of_string(const std::string& text) {
    const char* const begin = text.c_str();
    const char* digits = begin;
    while (std::isspace(static_cast<unsigned char>(*digits))) ++digits;
    if (*digits == '-') throw std::invalid_argument("\"chl_id\" \"" + text + "\" is negative");
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(digits, &end, 0);
    if (end == digits || *end != '\0' || text.size() != static_cast<size_t>(end - begin))
        throw std::invalid_argument("\"chl_id\" \"" + text + "\" is not a number");
    if (errno == ERANGE || value > UINT32_MAX)
        throw std::invalid_argument("\"chl_id\" \"" + text + "\" is beyond 32 bits");
    return static_cast<uint32_t>(value);
}

uint32_t key_of(const json& value) {
    if (value.is_string()) return key_of_string(value.get_ref<const std::string&>());
    if (value.is_number()) return key_of_number(value);
    return value.get<bool>() ? 1 : 0;  // anything but a boolean raises the reader's type error
}

uint32_t direction_of(const std::string& text) {
    if (text == "Tx") return direction_outbound;
    if (text == "Rx") return direction_inbound;
    if (text == "undefined") return direction_undefined;
    throw std::invalid_argument("\"pkt_dir\" \"" + text + "\" is none of \"Rx\", \"Tx\" and \"undefined\"");
}

// The channel object under `key` of a mapping; anything but an object would
// match or change nothing the user can see, so it is refused.
const json& channel_object(const json& mapping, const char* key) {
    const json& value = mapping.at(key);
    if (!value.is_object()) throw std::invalid_argument(std::string("\"") + key + "\" is not an object");
    return value;
}

}  // namespace

void from_json(const json& j, channel_info& info) {
    info = channel_info{};
    if (!j.is_object()) throw std::invalid_argument("a channel is not an object");
    if (auto it = j.find("chl_id"); it != j.end()) info.chl_id = key_of(*it);
    if (auto it = j.find("inf_name"); it != j.end()) info.inf_name = it->get<std::string>();
    if (auto it = j.find("pkt_dir"); it != j.end()) info.pkt_dir = direction_of(it->get<std::string>());
}

void from_json(const json& j, channel_mapping& mapping) {
    channel_object(j, "when").get_to(mapping.when);
    channel_object(j, "change").get_to(mapping.change);
    // The name goes into the interface's name option with its NUL: what
    // does not fit there, or would be cut by an inner NUL, is no name the
    // output can carry.
    if (const std::optional<std::string>& name = mapping.change.inf_name) {
        if (name->size() > max_interface_name_length)
            throw std::invalid_argument("\"inf_name\" of " + std::to_string(name->size()) +
                                        " bytes is longer than an interface name can be (" +
                                        std::to_string(max_interface_name_length) + " bytes)");
        if (name->find('\0') != std::string::npos)
            throw std::invalid_argument("\"inf_name\" holds a NUL character");
    }
}

void to_json(json&, const channel_info&) { throw std::logic_error("Not Implemented"); }

mapping_list mappings_from_json(const json& document) {
    // A number or boolean whose value is exactly 1 (so 65537 does not pass
    // for 1 by wrapping); get<double> raises the reader's type error for
    // anything but a number.
    const json& version = document.at("version");
    const double value = version.is_boolean() ? (version.get<bool>() ? 1.0 : 0.0) : version.get<double>();
    if (value != 1.0) throw std::invalid_argument("Invalid mapping version");
    return document.at("mappings").get<mapping_list>();
}

mapping_list read_mapping_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot be read: " + std::string(std::strerror(errno)));
    return mappings_from_json(json::parse(in));
}

}  // namespace pcapng_exporter
