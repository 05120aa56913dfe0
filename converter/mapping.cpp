#include "mapping.h"

#include <charconv>
#include <cstring>

namespace pcapng_exporter {

bool mapping_match(const packet_channel& key, const channel_info& when) {
    if (when.chl_id && *when.chl_id != key.chl_id) return false;
    if (when.link_type && *when.link_type != key.link_type) return false;
    if (when.inf_name) {
        if (!key.inf_name) return false;
        const std::string& name = *when.inf_name;
        // Compared as the byte strings they are: by length, then content.
        if (std::strlen(key.inf_name) != name.size() || std::memcmp(key.inf_name, name.data(), name.size()) != 0)
            return false;
    }
    if (when.pkt_dir && *when.pkt_dir != key.pkt_dir) return false;
    return true;
}

resolved_channel mapping_apply(const channel_mapping* mapping, const packet_channel& key) {
    if (!mapping) return {key.chl_id, interface_name(key.chl_id), key.pkt_dir};
    const channel_info& change = mapping->change;
    // The link type of a change is never applied: a packet keeps its own.
    // A change that sets no name leaves the default name of the packet's
    // own key, also when it gives the packet another key.
    return {change.chl_id.value_or(key.chl_id),
            change.inf_name ? interface_name(*change.inf_name) : interface_name(key.chl_id),
            change.pkt_dir.value_or(key.pkt_dir)};
}

resolved_channel mapping_resolve(const mapping_list& mappings, const pcapng_packet_interface& interface,
                                 const pcapng_packet_header& header, uint32_t channel_key) {
    const packet_channel key{channel_key, interface.link_type, interface.name, header.flags & 3u};
    for (const channel_mapping& mapping : mappings) {
        if (mapping_match(key, mapping.when)) return mapping_apply(&mapping, key);
    }
    return mapping_apply(nullptr, key);
}

size_t format_interface_name(uint32_t channel_key, char (&out)[9]) {
    char* const end = std::to_chars(out, out + 8, channel_key, 16).ptr;
    // to_chars writes the digits a to f in lower case.
    for (char* digit = out; digit != end; ++digit)
        if (*digit >= 'a') *digit = static_cast<char>(*digit - 'a' + 'A');
    *end = '\0';
    return static_cast<size_t>(end - out);
}

std::string get_interface_name(uint32_t channel_key) {
    char name[9];
    const size_t length = format_interface_name(channel_key, name);
    return std::string(name, length);
}

}  // namespace pcapng_exporter
