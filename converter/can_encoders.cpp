#include "can_encoders.h"

#include <algorithm>
#include <cstring>

#include "encoder.h"

namespace strandel {

namespace {

constexpr uint32_t can_remote_flag = 0x40000000;
constexpr uint32_t can_error_flag = 0x20000000;

constexpr uint8_t canfd_brs = 0x01;
constexpr uint8_t canfd_esi = 0x02;
constexpr uint8_t canfd_fdf = 0x04;

// The SocketCAN frame layout: 8 header bytes and room for 64 data bytes.
constexpr size_t header_size = 8;
constexpr size_t max_data = 64;

// One frame being built, on the encoder's stack. The packet is its first
// 8 + length bytes; the length byte never exceeds what the record holds, so
// an object that states more than 64 data bytes or carries more is cut to 64.
class socketcan_frame {
public:
    socketcan_frame(uint32_t identifier_word, size_t stated_length, uint8_t fd_flags) {
        length_ = static_cast<uint8_t>(std::min(stated_length, max_data));
        bytes_[0] = static_cast<uint8_t>(identifier_word >> 24);
        bytes_[1] = static_cast<uint8_t>(identifier_word >> 16);
        bytes_[2] = static_cast<uint8_t>(identifier_word >> 8);
        bytes_[3] = static_cast<uint8_t>(identifier_word);
        bytes_[4] = length_;
        bytes_[5] = fd_flags;
    }

    // Copies the object's data bytes; positions it does not fill stay 0.
    void set_data(const uint8_t* data, size_t size) {
        if (size > 0) std::memcpy(bytes_ + header_size, data, std::min(size, max_data));
    }

    const uint8_t* bytes() const { return bytes_; }
    uint32_t size() const { return static_cast<uint32_t>(header_size + length_); }

private:
    uint8_t bytes_[header_size + max_data] = {};
    uint8_t length_;
};

// The stored identifier with bit 30 replaced by the object's remote flag;
// the extended flag (bit 31) and the rest pass as stored.
uint32_t identifier_word(uint32_t id, bool remote) {
    return remote ? (id | can_remote_flag) : (id & ~can_remote_flag);
}

uint32_t direction_of(uint8_t flags) {
    return (flags & blf::CanFlagTx) ? pcapng_exporter::direction_outbound : pcapng_exporter::direction_inbound;
}

void send(pcapng_exporter::PcapngExporter& exporter, uint32_t channel_key, const blf::ObjectHeader& object,
          const socketcan_frame& frame, uint32_t direction, uint64_t startdate) {
    hand_over(exporter, link_type_socketcan, channel_key, object, frame.bytes(), frame.size(), direction, startdate);
}

// Error frames carry nothing of the object but its channel and time: the
// error flag, length 8 and eight zero bytes.
void send_error_frame(pcapng_exporter::PcapngExporter& exporter, uint32_t channel_key,
                      const blf::ObjectHeader& object, uint64_t startdate) {
    const socketcan_frame frame(can_error_flag, 8, 0);
    send(exporter, channel_key, object, frame, pcapng_exporter::direction_undefined, startdate);
}

}  // namespace

void write(pcapng_exporter::PcapngExporter exporter, blf::CanMessage* object, uint64_t startdate) {
    socketcan_frame frame(identifier_word(object->id, object->flags & blf::CanFlagRemote), object->dlc, 0);
    frame.set_data(object->data.data(), object->data.size());
    send(exporter, object->channel, *object, frame, direction_of(object->flags), startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::CanMessage2* object, uint64_t startdate) {
    socketcan_frame frame(identifier_word(object->id, object->flags & blf::CanFlagRemote), object->dlc, 0);
    frame.set_data(object->data.data(), object->data.size());
    send(exporter, object->channel, *object, frame, direction_of(object->flags), startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::CanFdMessage* object, uint64_t startdate) {
    const uint8_t fd_flags = static_cast<uint8_t>(((object->fdFlags & blf::CanFdFlagBrs) ? canfd_brs : 0) |
                                                  ((object->fdFlags & blf::CanFdFlagEsi) ? canfd_esi : 0) |
                                                  ((object->fdFlags & blf::CanFdFlagEdl) ? canfd_fdf : 0));
    socketcan_frame frame(identifier_word(object->id, object->flags & blf::CanFlagRemote), object->dataLength,
                          fd_flags);
    frame.set_data(object->data.data(), object->data.size());
    send(exporter, object->channel, *object, frame, direction_of(object->flags), startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::CanFdMessage64* object, uint64_t startdate) {
    const uint8_t fd_flags = static_cast<uint8_t>(((object->flags & blf::CanFd64FlagBrs) ? canfd_brs : 0) |
                                                  ((object->flags & blf::CanFd64FlagEsi) ? canfd_esi : 0) |
                                                  ((object->flags & blf::CanFd64FlagEdl) ? canfd_fdf : 0));
    socketcan_frame frame(identifier_word(object->id, object->flags & blf::CanFd64FlagRemote), object->dataLength,
                          fd_flags);
    frame.set_data(object->data.data(), object->data.size());
    // This class states no direction.
    send(exporter, object->channel, *object, frame, pcapng_exporter::direction_undefined, startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::CanErrorFrame* object, uint64_t startdate) {
    send_error_frame(exporter, object->channel, *object, startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::CanErrorFrameExt* object, uint64_t startdate) {
    send_error_frame(exporter, object->channel, *object, startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::CanFdErrorFrame64* object, uint64_t startdate) {
    send_error_frame(exporter, object->channel, *object, startdate);
}

}  // namespace strandel
