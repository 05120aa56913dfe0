#include "pcapng_exporter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "channel_map_file.h"
#include "flexray_packet.h"
#include "link_types.h"
#include "socketcan_packet.h"

namespace pcapng_exporter {

namespace {

using strandel::link_type_ethernet;
using strandel::link_type_flexray;
using strandel::link_type_lin;
using strandel::link_type_socketcan;

std::shared_ptr<mapping_table> load_mappings(const std::string& map_file) {
    if (map_file.empty()) return std::make_shared<mapping_table>();
    try {
        return std::make_shared<mapping_table>(read_mapping_file(map_file));
    } catch (const std::exception& e) {
        // The reader's own messages do not say which file they are about.
        throw std::runtime_error("Channel map " + map_file + ": " + e.what());
    }
}

// Writes one packet whose interface is resolved; throws write_error when it
// could not be written.
void write_or_throw(pcapng_handle* handle, const pcapng_packet_interface& interface,
                    const pcapng_packet_header& header, const uint8_t* data) {
    if (pcapng_write_packet(handle, &interface, &header, data) != 0)
        throw write_error("a packet could not be written");
}

// Where a message goes when it is not recorded.
void print_message(const char* message) { std::fputs(message, stderr); }

}  // namespace

PcapngExporter::PcapngExporter(std::string output_path, std::string map_file)
    : mappings_(load_mappings(map_file)) {
    handle_ = pcapng_open(output_path.c_str(), "wb");
    if (!handle_) throw std::invalid_argument("Unable to open: " + output_path);
}

void PcapngExporter::write_packet(uint32_t channel_key, pcapng_packet_interface interface,
                                  pcapng_packet_header header, const uint8_t* data) {
    const packet_channel key{channel_key, interface.link_type, interface.name, header.flags & 3u};
    const resolved_channel resolved = mapping_apply(mappings_->first_match(key), key);
    // The name lives in the mapping list (which this object keeps alive) or
    // in `resolved` until the library has copied what it keeps.
    interface.name = resolved.inf_name.c_str();
    interface.description = interface.name;
    header.flags = (header.flags & ~3u) | (resolved.pkt_dir & 3u);
    if (recording_) {
        recording_->add_packet(interface, header, data);
        return;
    }
    write_or_throw(handle_, interface, header, data);
}

void PcapngExporter::report(const char* message) {
    if (recording_)
        recording_->add_message(message);
    else
        print_message(message);
}

PcapngExporter PcapngExporter::recording_into(packet_recording& recording) const {
    PcapngExporter copy = *this;
    copy.recording_ = &recording;
    // The copies that encoders take of this one count on a control block of
    // its own: counting on the list's shared one from several threads at
    // once would move its cache line from core to core for every object.
    // The list stays shared (and unchanged) as long as any of them lives.
    auto holder = std::make_shared<std::shared_ptr<mapping_table>>(mappings_);
    copy.mappings_ = std::shared_ptr<mapping_table>(holder, holder->get());
    return copy;
}

void PcapngExporter::write_recorded(const packet_recording& recording) {
    recording.replay(
        [this](const pcapng_packet_interface& interface, const pcapng_packet_header& header, const uint8_t* data) {
            write_or_throw(handle_, interface, header, data);
        },
        print_message);
}

int PcapngExporter::write_packet(pcapng_packet_interface interface, pcapng_packet_header header,
                                 const uint8_t* data) {
    return pcapng_write_packet(handle_, &interface, &header, data);
}

void PcapngExporter::write_typed(const frame_header& header, uint16_t link_type, const uint8_t* data,
                                 uint32_t length) {
    const pcapng_packet_interface interface{link_type, nullptr, nullptr, header.timestamp_resolution};
    pcapng_packet_header packet{};
    packet.timestamp.seconds = static_cast<int64_t>(header.timestamp.seconds);
    packet.timestamp.nanoseconds = static_cast<int64_t>(header.timestamp.nanoseconds);
    packet.captured_length = length;
    packet.original_length = length;
    packet.comment = header.comment;
    packet.flags = header.flags;
    packet.queue = header.queue;
    write_packet(header.channel, interface, packet, data);
}

void PcapngExporter::write_lin(frame_header header, lin_frame frame) {
    // Byte 4 states the payload length in bits 4-7; a frame holds 8 data
    // bytes at most, whatever it states. A larger statement is cut to 8 in
    // the packet as well, so that its length field matches the bytes that
    // follow; bits 0-3 stay as given.
    const uint8_t payload = std::min<uint8_t>(frame[4] >> 4, 8);
    frame[4] = static_cast<uint8_t>(payload << 4 | (frame[4] & 0x0F));
    write_typed(header, link_type_lin, frame.data(), 8 + payload);
}

void PcapngExporter::write_frame(frame_header header, uint16_t link_type, std::vector<uint8_t> frame) {
    // Beyond 32 bits the length is stated as the largest one, which the
    // library refuses with its message, rather than wrapped to a short
    // packet.
    const uint32_t length = static_cast<uint32_t>(std::min<size_t>(frame.size(), UINT32_MAX));
    write_typed(header, link_type, frame.data(), length);
}

void PcapngExporter::write_ethernet(frame_header header, std::vector<uint8_t> frame) {
    write_frame(header, link_type_ethernet, std::move(frame));
}

void PcapngExporter::write_can(frame_header header, canfd_frame frame) {
    strandel::socketcan_packet packet(frame.can_id, frame.len, frame.flags, frame.reserved);
    packet.set_data(frame.data.data(), frame.data.size());
    write_typed(header, link_type_socketcan, packet.bytes(), packet.size());
}

void PcapngExporter::write_flexray(frame_header header, flexray_frame frame) {
    // The header states the payload in 7 bits: a longer payload is cut to
    // what it can state, so that the bytes sent are those it counts and
    // never more than the record holds.
    const size_t words = std::min<size_t>(frame.payload_length, frame.payload.size() / 2);
    strandel::flexray_packet packet({frame.measurement_header, frame.error_flags, frame.indicator, frame.frame_id,
                                     words, frame.header_crc, frame.cycle_count});
    packet.set_payload(frame.payload.data(), 2 * words);
    write_typed(header, link_type_flexray, packet.bytes(), packet.size());
}

void PcapngExporter::append_mapping(channel_mapping mapping) {
    // Checked before anything is copied: metadata repeated throughout a file
    // would otherwise copy the list each time while copies are in use.
    if (mappings_->selects(mapping.when)) return;
    // A copy taken before keeps its snapshot; without one, the list grows in
    // place, so that a long channel description is added in linear time.
    if (mappings_.use_count() != 1) mappings_ = std::make_shared<mapping_table>(*mappings_);
    mappings_->append_new(std::move(mapping));
}

int PcapngExporter::close() {
    if (!handle_) return 0;
    const int result = pcapng_close(handle_);
    handle_ = nullptr;
    return result;
}

char* new_str(std::string text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

}  // namespace pcapng_exporter
