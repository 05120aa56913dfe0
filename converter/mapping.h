// Channel mapping: how a packet's channel key, link type, proposed name and
// direction turn into the interface name and direction that reach the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pcapng_ext.h"

namespace pcapng_exporter {

// Packet directions as bits 0-1 of the pcapng epb_flags word.
enum packet_direction : uint32_t {
    direction_undefined = 0,
    direction_inbound = 1,   // "Rx"
    direction_outbound = 2,  // "Tx"
};

// A partial description of a channel. An absent member filters nothing (in
// `when`) and changes nothing (in `change`).
struct channel_info {
    std::optional<uint32_t> chl_id;     // channel key
    std::optional<uint16_t> link_type;  // pcapng link type
    std::optional<std::string> inf_name;
    std::optional<uint32_t> pkt_dir;  // packet_direction
};

// Packets that match `when` get the members present in `change`.
struct channel_mapping {
    channel_info when;
    channel_info change;
};

// Tried in order; the first mapping that matches applies.
using mapping_list = std::vector<channel_mapping>;

// Longest interface name the output can hold: a name is written with its
// terminating NUL into an option whose length field is 16 bits wide.
constexpr size_t max_interface_name_length = 65534;

// What one packet brings to the mapping: every member is known except the
// name, which only some encoders propose (null: none).
struct packet_channel {
    uint32_t chl_id;
    uint16_t link_type;
    const char* inf_name;
    uint32_t pkt_dir;
};

// The default interface name of a channel key: upper-case hexadecimal
// without prefix or leading zeros ("0" for 0).
std::string get_interface_name(uint32_t channel_key);

// The same text written into `out`, NUL-terminated; returns its length.
size_t format_interface_name(uint32_t channel_key, char (&out)[9]);

// The interface name of a resolved packet: the name that the applied
// mapping sets, or else the default name of the packet's own channel key.
// A mapping's name is referred to, not copied, and stays valid as long as
// the mapping list it came from; a default name is held here, so that
// resolving a packet allocates nothing.
class interface_name {
public:
    explicit interface_name(const std::string& mapped) : mapped_(&mapped) {}
    explicit interface_name(uint32_t channel_key) { format_interface_name(channel_key, default_); }

    // NUL-terminated.
    const char* c_str() const { return mapped_ ? mapped_->c_str() : default_; }

private:
    const std::string* mapped_ = nullptr;
    char default_[9] = {};
};

// The outcome for one packet: its channel key, the name of its interface
// and its direction.
struct resolved_channel {
    uint32_t chl_id;
    interface_name inf_name;
    uint32_t pkt_dir;
};

// True when every member present in `when` is present in `key` with an
// equal value.
bool mapping_match(const packet_channel& key, const channel_info& when);

// The outcome for a packet of `key` when `mapping` (null: none) is the
// first that matches it.
resolved_channel mapping_apply(const channel_mapping* mapping, const packet_channel& key);

// Applies the first mapping of `mappings` that matches the packet; the
// result always names the interface.
resolved_channel mapping_resolve(const mapping_list& mappings, const pcapng_packet_interface& interface,
                                 const pcapng_packet_header& header, uint32_t channel_key);

}  // namespace pcapng_exporter
