// What every frame encoder shares: channel keys, the interface it proposes
// and the hand-over of a finished packet to the exporter.
#pragma once

#include <cstdint>
#include <optional>

#include "blf/ObjectHeader.h"
#include "link_types.h"
#include "pcapng_exporter.h"
#include "time_base.h"

namespace strandel {

// The key of a channel that its hardware channel qualifies:
// hardware_channel × 100,000 + channel, modulo 2^32.
constexpr uint32_t hardware_channel_key(uint32_t hardware_channel, uint32_t channel) {
    return hardware_channel * 100000u + channel;
}

// The time of `object` from `startdate`; an object whose unit is neither
// 10 µs nor 1 ns is reported through `exporter`, in order with the packets,
// and has none.
std::optional<object_time> timestamp_or_report(pcapng_exporter::PcapngExporter& exporter,
                                               const blf::ObjectHeader& object, uint64_t startdate);

// The packet's time from the object's timestamp, its header and the
// interface the encoder proposes (`link_type`, the key's decimal text as
// name, nanosecond resolution), then PcapngExporter::write_packet. `flags`
// goes into the header as it is (an encoder's direction: 0 not given,
// 1 inbound, 2 outbound). An object whose time unit is neither 10 µs nor
// 1 ns is reported and yields nothing: the result is false then.
bool hand_over(pcapng_exporter::PcapngExporter& exporter, uint16_t link_type, uint32_t channel_key,
               const blf::ObjectHeader& object, const uint8_t* data, uint32_t length, uint32_t flags,
               uint64_t startdate);

// An already built packet of an object with a `channel` member, on the key
// its hardware channel qualifies. 0 when written, -1 when the object's time
// unit is unknown.
template <class T>
int write_packet(pcapng_exporter::PcapngExporter exporter, uint16_t link_type, T* object, uint32_t length,
                 const uint8_t* data, uint64_t startdate, uint32_t flags, uint32_t hardware_channel) {
    const uint32_t key = hardware_channel_key(hardware_channel, object->channel);
    return hand_over(exporter, link_type, key, *object, data, length, flags, startdate) ? 0 : -1;
}

}  // namespace strandel
