/*
 * Encodes CAN, CAN FD and CAN error objects as SocketCAN packets and hands each one to the
 * exporter, keyed by the object's channel. Each writer builds a socketcan_packet from an
 * identifier word, a length and FD flags, copies the object's data into it, and sends it with a
 * direction taken from the Tx flag where the class has one.
 */
#include "can_encoders.h"

#include "encoder.h"
#include "socketcan_packet.h"

namespace strandel {

namespace {

// Bit 30 of the identifier word marks a remote frame, and bit 29 marks an error frame.
constexpr uint32_t can_remote_flag = 0x40000000;
constexpr uint32_t can_error_flag = 0x20000000;

// Flag bits of the packet's FD flags byte, set from the object's own BRS, ESI and EDL bits.
constexpr uint8_t canfd_brs = 0x01;
constexpr uint8_t canfd_esi = 0x02;
constexpr uint8_t canfd_fdf = 0x04;

// The stored identifier with bit 30 replaced by the object's remote flag;
// the extended flag (bit 31) and the rest pass as stored.
uint32_t identifier_word(uint32_t id, bool remote) {
    // With remote set, 0x80000123 becomes 0xC0000123; with remote clear, a stored 0xC0000123
    // becomes 0x80000123.
    return remote ? (id | can_remote_flag) : (id & ~can_remote_flag);
}

uint32_t direction_of(uint8_t flags) {
    // Only the Tx bit decides: without it, a frame counts as inbound.
    return (flags & blf::CanFlagTx) ? pcapng_exporter::direction_outbound : pcapng_exporter::direction_inbound;
}

void send(pcapng_exporter::PcapngExporter& exporter, uint32_t channel_key, const blf::ObjectHeader& object,
          const socketcan_packet& frame, uint32_t direction, uint64_t startdate) {
    // Every packet here uses the SocketCAN link type, and its bytes and size go out as the packet
    // built them.
    hand_over(exporter, link_type_socketcan, channel_key, object, frame.bytes(), frame.size(), direction, startdate);
}

// Error frames carry nothing of the object but its channel and time: the
// error flag, length 8 and eight zero bytes.
void send_error_frame(pcapng_exporter::PcapngExporter& exporter, uint32_t channel_key,
                      const blf::ObjectHeader& object, uint64_t startdate) {
    const socketcan_packet frame(can_error_flag, 8, 0);
    // No flag of the error object is read, so its direction stays undefined.
    send(exporter, channel_key, object, frame, pcapng_exporter::direction_undefined, startdate);
}

}  // namespace

void write(pcapng_exporter::PcapngExporter exporter, blf::CanMessage* object, uint64_t startdate) {
    // The object's dlc goes into the packet as stored, and then its whole data vector is copied
    // in.
    socketcan_packet frame(identifier_word(object->id, object->flags & blf::CanFlagRemote), object->dlc, 0);
    frame.set_data(object->data.data(), object->data.size());
    send(exporter, object->channel, *object, frame, direction_of(object->flags), startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::CanMessage2* object, uint64_t startdate) {
    socketcan_packet frame(identifier_word(object->id, object->flags & blf::CanFlagRemote), object->dlc, 0);
    frame.set_data(object->data.data(), object->data.size());
    send(exporter, object->channel, *object, frame, direction_of(object->flags), startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::CanFdMessage* object, uint64_t startdate) {
    // Each flag moves to its packet bit: BRS and EDL set give 0x01 | 0x04 = 0x05.
    const uint8_t fd_flags = static_cast<uint8_t>(((object->fdFlags & blf::CanFdFlagBrs) ? canfd_brs : 0) |
                                                  ((object->fdFlags & blf::CanFdFlagEsi) ? canfd_esi : 0) |
                                                  ((object->fdFlags & blf::CanFdFlagEdl) ? canfd_fdf : 0));
    // Unlike the classic writers, this one uses dataLength as the length.
    socketcan_packet frame(identifier_word(object->id, object->flags & blf::CanFlagRemote), object->dataLength,
                          fd_flags);
    frame.set_data(object->data.data(), object->data.size());
    send(exporter, object->channel, *object, frame, direction_of(object->flags), startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::CanFdMessage64* object, uint64_t startdate) {
    // This class keeps its FD bits and its remote bit in the same flags field.
    const uint8_t fd_flags = static_cast<uint8_t>(((object->flags & blf::CanFd64FlagBrs) ? canfd_brs : 0) |
                                                  ((object->flags & blf::CanFd64FlagEsi) ? canfd_esi : 0) |
                                                  ((object->flags & blf::CanFd64FlagEdl) ? canfd_fdf : 0));
    socketcan_packet frame(identifier_word(object->id, object->flags & blf::CanFd64FlagRemote), object->dataLength,
                          fd_flags);
    frame.set_data(object->data.data(), object->data.size());
    // This class states no direction.
    send(exporter, object->channel, *object, frame, pcapng_exporter::direction_undefined, startdate);
}

// The three error writers build the same packet and differ only in the channel and object they
// pass on.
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
