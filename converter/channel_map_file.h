// The JSON channel-map file:
//   {"version": 1, "mappings": [{"when": {...}, "change": {...}}, ...]}
// where each channel object may hold "chl_id" (number, or string with an
// automatic base), "inf_name" (string) and "pkt_dir" ("Rx", "Tx" or
// "undefined").
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "mapping.h"

namespace pcapng_exporter {

// Fills a channel_info from a channel object; a value that is not an object
// gives one with no member present.
void from_json(const nlohmann::json& j, channel_info& info);
void from_json(const nlohmann::json& j, channel_mapping& mapping);
// Writing a channel_info back to JSON is not supported: throws
// std::logic_error.
void to_json(nlohmann::json& j, const channel_info& info);

// The mappings of a parsed map document, in file order. Throws the JSON
// reader's errors for a missing key or a wrong type, std::invalid_argument
// ("Invalid mapping version") when "version" is not 1.
mapping_list mappings_from_json(const nlohmann::json& document);

// Reads and parses the map file at `path`. Throws std::runtime_error when the
// file cannot be opened, otherwise as mappings_from_json and the JSON
// reader's parse error.
mapping_list read_mapping_file(const std::string& path);

}  // namespace pcapng_exporter
