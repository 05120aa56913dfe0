#include "pcapng_exporter.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "channel_map_file.h"

namespace pcapng_exporter {

namespace {

constexpr uint16_t link_type_lin = 212;

std::shared_ptr<mapping_list> load_mappings(const std::string& map_file) {
    if (map_file.empty()) return std::make_shared<mapping_list>();
    try {
        return std::make_shared<mapping_list>(read_mapping_file(map_file));
    } catch (const std::exception& e) {
        // The reader's own messages do not say which file they are about.
        throw std::runtime_error("Channel map " + map_file + ": " + e.what());
    }
}

}  // namespace

PcapngExporter::PcapngExporter(std::string output_path, std::string map_file)
    : mappings_(load_mappings(map_file)) {
    handle_ = pcapng_open(output_path.c_str(), "wb");
    if (!handle_) throw std::invalid_argument("Unable to open: " + output_path);
}

void PcapngExporter::write_packet(uint32_t channel_key, pcapng_packet_interface interface,
                                  pcapng_packet_header header, const uint8_t* data) {
    const resolved_channel resolved = mapping_resolve(*mappings_, interface, header, channel_key);
    // The name lives in the mapping list (which this object keeps alive) or
    // in this buffer until the library has copied what it keeps.
    char default_name[9];
    const char* name = resolved.inf_name ? resolved.inf_name->c_str() : default_name;
    if (!resolved.inf_name) format_interface_name(channel_key, default_name);
    interface.name = name;
    interface.description = name;
    header.flags = (header.flags & ~3u) | (resolved.pkt_dir & 3u);
    pcapng_write_packet(handle_, &interface, &header, data);
}

void PcapngExporter::write_lin(frame_header header, lin_frame frame) {
    // Byte 4 states the payload length in bits 4-7; a frame holds 8 data
    // bytes at most, whatever it states. A larger statement is cut to 8 in
    // the packet as well, so that its length field matches the bytes that
    // follow; bits 0-3 stay as given.
    const uint8_t payload = std::min<uint8_t>(frame[4] >> 4, 8);
    frame[4] = static_cast<uint8_t>(payload << 4 | (frame[4] & 0x0F));
    const uint32_t length = 8 + payload;
    pcapng_packet_interface interface{link_type_lin, nullptr, nullptr, header.timestamp_resolution};
    pcapng_packet_header packet{};
    packet.timestamp.seconds = static_cast<int64_t>(header.timestamp.seconds);
    packet.timestamp.nanoseconds = static_cast<int64_t>(header.timestamp.nanoseconds);
    packet.captured_length = length;
    packet.original_length = length;
    packet.comment = header.comment;
    packet.flags = header.flags;
    packet.queue = header.queue;
    write_packet(header.channel, interface, packet, frame.data());
}

void PcapngExporter::append_mapping(channel_mapping mapping) {
    // A copy taken before keeps its snapshot; without one, the list grows in
    // place, so that a long channel description is added in linear time.
    if (mappings_.use_count() != 1) mappings_ = std::make_shared<mapping_list>(*mappings_);
    mappings_->push_back(std::move(mapping));
}

int PcapngExporter::close() {
    if (!handle_) return 0;
    const int result = pcapng_close(handle_);
    handle_ = nullptr;
    return result;
}

}  // namespace pcapng_exporter
