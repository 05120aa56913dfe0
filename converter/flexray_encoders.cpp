#include "flexray_encoders.h"

#include <algorithm>

#include "encoder.h"
#include "flexray_packet.h"

namespace strandel {

namespace {

constexpr uint8_t channel_b_bit = 0x80;

// Error flags byte.
constexpr uint8_t error_coding = 0x02;
constexpr uint8_t error_frame_crc = 0x10;

// Indicator values of the frame header.
constexpr uint8_t indicator_reserved = 0x10;
constexpr uint8_t indicator_payload_preamble = 0x08;
constexpr uint8_t indicator_data_frame = 0x04;  // clear for a null frame
constexpr uint8_t indicator_sync = 0x02;
constexpr uint8_t indicator_startup = 0x01;

// The measurement header of a frame packet on the channels of the mask.
uint8_t frame_measurement_header(uint16_t channel_mask) {
    uint8_t header = 0;
    set_measurment_header(header, FlexRayPacketType::Frame, channel_mask);
    return header;
}

// Older classes state no channel mask: their frames are on channel A.
constexpr uint16_t no_channel_mask = 0;

// FlexRay packets state no direction.
void send(pcapng_exporter::PcapngExporter& exporter, uint16_t channel, const blf::ObjectHeader& object,
          const flexray_packet& frame, uint64_t startdate) {
    hand_over(exporter, link_type_flexray, channel, object, frame.bytes(), frame.size(),
              pcapng_exporter::direction_undefined, startdate);
}

// Frame fields shared by the two receive message classes.
template <class Message>
flexray_packet::fields received_frame_fields(const Message& m, uint64_t payload_words) {
    uint8_t indicators = 0;
    set_header_flags_rcv_msg(m.frameFlags, indicators);
    uint16_t crc = 0;
    set_header_crc(m.channelMask, m.headerCrcA, m.headerCrcB, crc);
    const uint8_t error_flags = (m.frameFlags & blf::FlexRayVFrFrameError) ? error_frame_crc : 0;
    return {frame_measurement_header(m.channelMask), error_flags, indicators, m.frameId, payload_words, crc,
            static_cast<uint8_t>(m.cycle)};
}

}  // namespace

void set_measurment_header(uint8_t& header, FlexRayPacketType type, uint16_t channel_mask) {
    if (type == FlexRayPacketType::Frame || type == FlexRayPacketType::Symbol) header = static_cast<uint8_t>(type);
    if (channel_mask == blf::FlexRayChannelB || channel_mask == blf::FlexRayChannelAB) header |= channel_b_bit;
}

void set_header_crc(uint16_t channel_mask, uint16_t crc_a, uint16_t crc_b, uint16_t& crc) {
    if (channel_mask == blf::FlexRayChannelA) {
        crc = crc_a;
    } else if (channel_mask == blf::FlexRayChannelB || channel_mask == blf::FlexRayChannelAB) {
        crc = crc_b;
    }
}

void set_header_flags(uint16_t frame_flags, uint8_t& indicators) {
    if (frame_flags & blf::FlexRayV6ReservedBit) indicators |= indicator_reserved;
    if (frame_flags & blf::FlexRayV6PayloadPreamble) indicators |= indicator_payload_preamble;
    if (!(frame_flags & blf::FlexRayV6NullFrame)) indicators |= indicator_data_frame;
    if (frame_flags & blf::FlexRayV6SyncFrame) indicators |= indicator_sync;
    if (frame_flags & blf::FlexRayV6StartupFrame) indicators |= indicator_startup;
}

void set_header_flags_rcv_msg(uint32_t frame_flags, uint8_t& indicators) {
    if (frame_flags & blf::FlexRayVFrReservedBit) indicators |= indicator_reserved;
    if (frame_flags & blf::FlexRayVFrPayloadPreamble) indicators |= indicator_payload_preamble;
    if (!(frame_flags & blf::FlexRayVFrNullFrame)) indicators |= indicator_data_frame;
    if (frame_flags & blf::FlexRayVFrSyncFrame) indicators |= indicator_sync;
    if (frame_flags & blf::FlexRayVFrStartupFrame) indicators |= indicator_startup;
}

// Each fixed-size class states its own constant payload length in words,
// which need not match the bytes it carries (a sync frame states 5 words
// and carries 11 bytes): the frame goes out as the class records it.

void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayData* object, uint64_t startdate) {
    flexray_packet frame({frame_measurement_header(no_channel_mask), 0, indicator_data_frame, object->frameId, 6,
                          object->headerCrc, 0});
    frame.set_payload(object->data.data(), object->data.size());
    send(exporter, object->channel, *object, frame, startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRaySync* object, uint64_t startdate) {
    flexray_packet frame({frame_measurement_header(no_channel_mask), 0, indicator_data_frame | indicator_sync,
                          object->frameId, 5, object->headerCrc, object->cycle});
    frame.set_payload(object->data.data(), object->data.size());
    send(exporter, object->channel, *object, frame, startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayV6StartCycleEvent* object, uint64_t startdate) {
    flexray_packet frame({frame_measurement_header(no_channel_mask), 0, indicator_data_frame, 0, 1, 0, 0});
    frame.set_payload(object->data.data(), object->data.size());
    send(exporter, object->channel, *object, frame, startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayV6Message* object, uint64_t startdate) {
    uint8_t indicators = 0;
    set_header_flags(object->frameFlags, indicators);
    flexray_packet frame({frame_measurement_header(no_channel_mask), 0, indicators, object->frameId, 32,
                          object->headerCrc, object->cycle});
    frame.set_payload(object->data.data(), object->data.size());
    send(exporter, object->channel, *object, frame, startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayVFrError* object, uint64_t startdate) {
    const flexray_packet frame({frame_measurement_header(object->channelMask), error_coding, indicator_data_frame, 0,
                                0, 0, object->cycle});
    send(exporter, object->channel, *object, frame, startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayVFrStatus* object, uint64_t startdate) {
    // A symbol packet: the measurement header and one status byte, taken
    // from the status word that the kind of report fills.
    uint8_t packet[2] = {};
    set_measurment_header(packet[0], FlexRayPacketType::Symbol, object->channelMask);
    if (object->statusType == 3) {
        packet[1] = static_cast<uint8_t>(object->statusData[1]);
    } else if (object->statusType == 5) {
        packet[1] = static_cast<uint8_t>(object->statusData[0]);
    }
    write_packet(exporter, link_type_flexray, object, sizeof packet, packet, startdate,
                 pcapng_exporter::direction_undefined, 0);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayVFrStartCycle* object, uint64_t startdate) {
    flexray_packet frame({frame_measurement_header(object->channelMask), 0, indicator_data_frame, 0, 6, 0,
                          object->cycle});
    frame.set_payload(object->data.data(), object->data.size());
    send(exporter, object->channel, *object, frame, startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayVFrReceiveMsg* object, uint64_t startdate) {
    // The whole payload area goes out, whatever dataLength says.
    flexray_packet frame(received_frame_fields(*object, 127));
    frame.set_payload(object->data.data(), object->data.size());
    send(exporter, object->channel, *object, frame, startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayVFrReceiveMsgEx* object, uint64_t startdate) {
    // The bytes the object really holds, up to what a frame can carry; the
    // length field counts the words among them (dataLength is not trusted).
    const size_t carried = std::min(object->data.size(), flexray_packet::max_payload);
    flexray_packet frame(received_frame_fields(*object, carried / 2));
    frame.set_payload(object->data.data(), carried);
    send(exporter, object->channel, *object, frame, startdate);
}

}  // namespace strandel
