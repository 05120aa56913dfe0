#include "lin_encoders.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "encoder.h"

namespace strandel {

namespace {

using pcapng_exporter::frame_header;
using pcapng_exporter::lin_frame;
using pcapng_exporter::PcapngExporter;

constexpr uint8_t lin_format_revision = 1;
constexpr size_t lin_header_size = 8;

// The frame of one object on its channel, stamped in the object's own time
// unit. An object whose unit is neither 10 µs nor 1 ns is reported and
// yields nothing.
void send(PcapngExporter& exporter, uint16_t channel, const blf::ObjectHeader& object, const lin_frame& frame,
          uint64_t startdate) {
    const std::optional<object_time> time = timestamp_or_report(exporter, object, startdate);
    if (!time) return;
    frame_header header;
    header.channel = channel;
    header.timestamp_resolution = time->resolution;
    header.timestamp.seconds = time->seconds;
    header.timestamp.nanoseconds = time->nanoseconds;
    exporter.write_lin(header, frame);
}

}  // namespace

lin_frame lin_message_frame(uint8_t id, uint16_t checksum, const uint8_t* data, size_t length) {
    const size_t payload = std::min(length, lin_max_data);
    lin_frame frame{};
    frame[0] = lin_format_revision;
    frame[4] = static_cast<uint8_t>(payload << 4);
    frame[5] = id;
    frame[6] = static_cast<uint8_t>(checksum);
    if (payload > 0) std::memcpy(frame.data() + lin_header_size, data, payload);
    return frame;
}

lin_frame lin_error_frame(uint8_t error_flags) {
    lin_frame frame{};
    frame[0] = lin_format_revision;
    frame[7] = error_flags;
    return frame;
}

// Messages carry all eight data bytes of the object. Error classes that
// hold an identifier, checksum or data of their own still send the header
// alone: the error flags say what went wrong.

void write(PcapngExporter exporter, blf::LinMessage* object, uint64_t startdate) {
    send(exporter, object->channel, *object,
         lin_message_frame(object->id, object->checksum, object->data.data(), object->data.size()), startdate);
}

void write(PcapngExporter exporter, blf::LinMessage2* object, uint64_t startdate) {
    // Only the fixed part is read: the optional trailing fields hold nothing
    // a packet shows, and an object may end without them.
    send(exporter, object->channel, *object,
         lin_message_frame(object->id, object->checksum, object->data.data(), object->data.size()), startdate);
}

void write(PcapngExporter exporter, blf::LinCrcError* object, uint64_t startdate) {
    send(exporter, object->channel, *object, lin_error_frame(lin_error_checksum), startdate);
}

void write(PcapngExporter exporter, blf::LinCrcError2* object, uint64_t startdate) {
    send(exporter, object->channel, *object, lin_error_frame(lin_error_checksum), startdate);
}

void write(PcapngExporter exporter, blf::LinSlaveTimeout* object, uint64_t startdate) {
    send(exporter, object->channel, *object, lin_error_frame(lin_error_no_slave_response), startdate);
}

void write(PcapngExporter exporter, blf::LinReceiveError* object, uint64_t startdate) {
    send(exporter, object->channel, *object, lin_error_frame(lin_error_framing), startdate);
}

void write(PcapngExporter exporter, blf::LinReceiveError2* object, uint64_t startdate) {
    send(exporter, object->channel, *object, lin_error_frame(lin_error_framing), startdate);
}

void write(PcapngExporter exporter, blf::LinSendError* object, uint64_t startdate) {
    send(exporter, object->channel, *object, lin_error_frame(lin_error_framing), startdate);
}

void write(PcapngExporter exporter, blf::LinSendError2* object, uint64_t startdate) {
    send(exporter, object->channel, *object, lin_error_frame(lin_error_framing), startdate);
}

void write(PcapngExporter exporter, blf::LinSyncError* object, uint64_t startdate) {
    send(exporter, object->channel, *object, lin_error_frame(lin_error_framing), startdate);
}

void write(PcapngExporter exporter, blf::LinSyncError2* object, uint64_t startdate) {
    send(exporter, object->channel, *object, lin_error_frame(lin_error_framing), startdate);
}

}  // namespace strandel
