// The exporter's ordered mapping list, indexed by the channel key its
// mappings select, so that resolving a packet looks only at the mappings
// that can match it: channel metadata may describe thousands of channels,
// and every packet is resolved.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "mapping.h"

namespace pcapng_exporter {

class mapping_table {
public:
    mapping_table() = default;
    // Every mapping of `mappings`, in their order (a map file's, as written).
    explicit mapping_table(mapping_list mappings);

    const mapping_list& list() const { return list_; }

    // Appends `mapping` behind the others, unless a mapping with an equal
    // `when` is already there: that one matches every packet this one would,
    // and comes first, so this one could never apply. True when appended.
    bool append(channel_mapping mapping);

    // Appends `mapping` behind the others without looking for an equal
    // `when`: for a caller that has just found none with selects().
    void append_new(channel_mapping mapping);

    // Whether a mapping with a `when` equal to this one is in the list.
    bool selects(const channel_info& when) const;

    // The first mapping of the list that matches `key`, or null; the same
    // as a walk of the whole list in order.
    const channel_mapping* first_match(const packet_channel& key) const;

private:
    void index(uint32_t position);
    // Positions in list_ of the mappings that can match a packet of
    // `chl_id`, in ascending order: those whose `when` names that key.
    const std::vector<uint32_t>* selecting(uint32_t chl_id) const;

    mapping_list list_;
    std::unordered_map<uint32_t, std::vector<uint32_t>> by_channel_;
    // Positions of the mappings whose `when` names no channel key, which
    // any packet can match.
    std::vector<uint32_t> any_channel_;
};

}  // namespace pcapng_exporter
