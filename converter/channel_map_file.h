// The JSON channel-map file:
//   {"version": 1, "mappings": [{"when": {...}, "change": {...}}, ...]}
// where "when" and "change" are objects that may hold "chl_id" (a whole
// number from 0 to 4294967295: a JSON number, or a string that is wholly
// one with an automatic base), "inf_name" (a string; in "change" one that
// fits an interface name) and "pkt_dir" ("Rx", "Tx" or "undefined").
// Anything else in those places makes the map bad: it is refused, not
// guessed at.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "mapping.h"

namespace pcapng_exporter {

// Fill a channel_info from a channel object and a mapping from a mapping
// object. Throw the JSON reader's errors for a missing key or a wrong type,
// std::invalid_argument for a value the map may not hold (a channel that is
// not an object, a key that is not a whole number from 0 to 4294967295, an
// unknown direction, a name that no interface can carry).
void from_json(const nlohmann::json& j, channel_info& info);
void from_json(const nlohmann::json& j, channel_mapping& mapping);
// Writing a channel_info back to JSON is not supported: throws
// std::logic_error.
void to_json(nlohmann::json& j, const channel_info& info);

// The mappings of a parsed map document, in file order. Throws as from_json,
// and std::invalid_argument ("Invalid mapping version") when "version" is
// not 1.
mapping_list mappings_from_json(const nlohmann::json& document);

// Reads and parses the map file at `path`. Throws std::runtime_error when the
// file cannot be opened, otherwise as mappings_from_json and the JSON
// reader's parse error.
mapping_list read_mapping_file(const std::string& path);

}  // namespace pcapng_exporter
