/*
 * Turns one BLF object's time and payload into a packet written through the exporter. hand_over
 * first takes the object's timestamp. Without one it writes nothing and returns false, and
 * timestamp_or_report has already reported unknown_timestamp_format.
 */
#include "encoder.h"

#include <charconv>

namespace strandel {

namespace {

// The decimal text of a key, NUL-terminated; at most 10 digits.
void format_decimal(uint32_t value, char (&out)[11]) {
    *std::to_chars(out, out + 10, value).ptr = '\0';
}

}  // namespace

// The caller sees only the empty result, and the exporter holds the report.
std::optional<object_time> timestamp_or_report(pcapng_exporter::PcapngExporter& exporter,
                                               const blf::ObjectHeader& object, uint64_t startdate) {
    std::optional<object_time> time = packet_timestamp(object, startdate);
    if (!time) exporter.report(unknown_timestamp_format);
    return time;
}

bool hand_over(pcapng_exporter::PcapngExporter& exporter, uint16_t link_type, uint32_t channel_key,
               const blf::ObjectHeader& object, const uint8_t* data, uint32_t length, uint32_t flags,
               uint64_t startdate) {
    const std::optional<object_time> time = timestamp_or_report(exporter, object, startdate);
    if (!time) return false;
    // The buffer has room for ten digits plus the NUL. The largest key, 4294967295, fills indexes
    // 0 to 9, and the NUL goes at index 10.
    char name[11];
    format_decimal(channel_key, name);
    // The interface is named after the channel key, so key 26 gives "26". The name points into the
    // local buffer and is valid only during this call.
    const pcapng_packet_interface interface{link_type, name, nullptr, nanoseconds_per_second};

    // The interface counts nanoseconds whatever the object's unit.
    pcapng_packet_header header{};
    header.timestamp.seconds = static_cast<int64_t>(time->seconds);
    header.timestamp.nanoseconds = static_cast<int64_t>(time->nanoseconds);
    // The same length is given as captured and as original length.
    header.captured_length = length;
    header.original_length = length;
    header.flags = flags;
    exporter.write_packet(channel_key, interface, header, data);
    return true;
}

}  // namespace strandel
