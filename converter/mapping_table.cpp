/*
 * Keeps the mappings in list order with two position indexes beside them: one per channel key for
 * mappings whose `when` names a key, and one for mappings that name none. index puts each position
 * into exactly one of them, in ascending order as the list grows. selects searches only the index
 * where an equal `when` would be, and first_match merges two indexes.
 */
#include "mapping_table.h"

#include <utility>

namespace pcapng_exporter {

namespace {

bool same_selection(const channel_info& a, const channel_info& b) {
    // Equality of all four selection fields, used to find a duplicate `when`; packet matching goes
    // through mapping_match instead.
    return a.chl_id == b.chl_id && a.link_type == b.link_type && a.inf_name == b.inf_name && a.pkt_dir == b.pkt_dir;
}

}  // namespace

mapping_table::mapping_table(mapping_list mappings) : list_(std::move(mappings)) {
    for (size_t position = 0; position < list_.size(); ++position) index(static_cast<uint32_t>(position));
}

void mapping_table::index(uint32_t position) {
    const channel_info& when = list_[position].when;
    if (when.chl_id)
        by_channel_[*when.chl_id].push_back(position);
    else
        any_channel_.push_back(position);
}

const std::vector<uint32_t>* mapping_table::selecting(uint32_t chl_id) const {
    const auto it = by_channel_.find(chl_id);
    return it == by_channel_.end() ? nullptr : &it->second;
}

bool mapping_table::selects(const channel_info& when) const {
    // A keyed `when` can only equal one under the same key. A key that has no index has no equal.
    const std::vector<uint32_t>* candidates = when.chl_id ? selecting(*when.chl_id) : &any_channel_;
    if (candidates) {
        for (uint32_t position : *candidates)
            if (same_selection(list_[position].when, when)) return true;
    }
    return false;
}

bool mapping_table::append(channel_mapping mapping) {
    if (selects(mapping.when)) return false;
    append_new(std::move(mapping));
    return true;
}

void mapping_table::append_new(channel_mapping mapping) {
    list_.push_back(std::move(mapping));
    index(static_cast<uint32_t>(list_.size() - 1));
}

const channel_mapping* mapping_table::first_match(const packet_channel& key) const {
    // Both position lists ascend: walking them side by side visits the
    // candidates in list order.
    static const std::vector<uint32_t> none;
    const std::vector<uint32_t>* keyed = selecting(key.chl_id);
    const std::vector<uint32_t>& a = keyed ? *keyed : none;
    const std::vector<uint32_t>& b = any_channel_;
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        // Takes from `a` when `b` is spent or the next position in `a` is lower; no position is in
        // both lists. Example: a {1, 4} and b {0, 3} visit 0, 1, 3, 4.
        const uint32_t position = j == b.size() || (i < a.size() && a[i] < b[j]) ? a[i++] : b[j++];
        const channel_mapping& mapping = list_[position];
        if (mapping_match(key, mapping.when)) return &mapping;
    }
    return nullptr;
}

}  // namespace pcapng_exporter
