#include "channel_map_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace pcapng_exporter {

namespace {

using nlohmann::json;

// A JSON number as a channel key: integers wrap to 32 bits, fractions are
// cut. Done by hand because a plain cast of a double beyond the range of
// the target type is undefined.
uint32_t key_of_number(const json& value) {
    if (value.is_number_unsigned()) return static_cast<uint32_t>(value.get<uint64_t>());
    if (value.is_number_integer()) return static_cast<uint32_t>(value.get<int64_t>());
    const double whole = std::trunc(value.get<double>());
    if (!std::isfinite(whole)) return 0;
    double wrapped = std::fmod(whole, 4294967296.0);
    if (wrapped < 0) wrapped += 4294967296.0;
    return static_cast<uint32_t>(wrapped);
}

// A string channel key: an unsigned integer with automatic base (0x
// hexadecimal, leading 0 octal, else decimal), cut to 32 bits. std::stoull
// throws std::invalid_argument or std::out_of_range for what it cannot read.
uint32_t key_of_string(const std::string& text) { return static_cast<uint32_t>(std::stoull(text, nullptr, 0)); }

uint32_t key_of(const json& value) {
    if (value.is_string()) return key_of_string(value.get_ref<const std::string&>());
    if (value.is_number()) return key_of_number(value);
    return value.get<bool>() ? 1 : 0;  // anything but a boolean raises the reader's type error
}

}  // namespace

void from_json(const json& j, channel_info& info) {
    info = channel_info{};
    if (!j.is_object()) return;
    if (auto it = j.find("chl_id"); it != j.end()) info.chl_id = key_of(*it);
    if (auto it = j.find("inf_name"); it != j.end()) info.inf_name = it->get<std::string>();
    if (auto it = j.find("pkt_dir"); it != j.end()) {
        const std::string direction = it->get<std::string>();
        if (direction == "Tx")
            info.pkt_dir = direction_outbound;
        else if (direction == "Rx")
            info.pkt_dir = direction_inbound;
        else if (direction == "undefined")
            info.pkt_dir = direction_undefined;
    }
}

void from_json(const json& j, channel_mapping& mapping) {
    j.at("when").get_to(mapping.when);
    j.at("change").get_to(mapping.change);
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
