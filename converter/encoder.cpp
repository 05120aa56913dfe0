#include "encoder.h"

#include "time_base.h"

namespace strandel {

namespace {

// The decimal text of a key, NUL-terminated; at most 10 digits.
void format_decimal(uint32_t value, char (&out)[11]) {
    char reversed[10];
    size_t length = 0;
    do {
        reversed[length++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (size_t i = 0; i < length; ++i) out[i] = reversed[length - 1 - i];
    out[length] = '\0';
}

}  // namespace

bool hand_over(pcapng_exporter::PcapngExporter& exporter, uint16_t link_type, uint32_t channel_key,
               const blf::ObjectHeader& object, const uint8_t* data, uint32_t length, uint32_t flags,
               uint64_t startdate) {
    const std::optional<uint64_t> multiplier = timestamp_multiplier(object.timestampFlags);
    if (!multiplier) {
        report_unknown_timestamp_format();
        return false;
    }
    char name[11];
    format_decimal(channel_key, name);
    const pcapng_packet_interface interface{link_type, name, nullptr, nanoseconds_per_second};

    const uint64_t time = packet_time(object.timestamp, *multiplier, startdate);
    pcapng_packet_header header{};
    header.timestamp.seconds = static_cast<int64_t>(time / nanoseconds_per_second);
    header.timestamp.nanoseconds = static_cast<int64_t>(time % nanoseconds_per_second);
    header.captured_length = length;
    header.original_length = length;
    header.flags = flags;
    exporter.write_packet(channel_key, interface, header, data);
    return true;
}

}  // namespace strandel
