#include "ethernet_encoders.h"

#include <algorithm>
#include <cstring>

#include "encoder.h"

namespace strandel {

namespace {

constexpr size_t address_size = 6;
constexpr size_t tag_size = 4;
constexpr size_t ether_type_size = 2;
constexpr size_t checksum_size = 4;
constexpr size_t max_header = 2 * address_size + tag_size + ether_type_size;
// A BLF object counts its frame bytes in 16 bits; a packet carries no more
// of them than that, whatever an object built in memory holds.
constexpr size_t max_frame_bytes = 0xFFFF;

// One packet being built, on the encoder's stack. Only the bytes appended
// are ever handed on, so the buffer is not cleared first.
class ethernet_packet {
public:
    void append(const uint8_t* data, size_t size) {
        if (size == 0) return;
        std::memcpy(bytes_ + size_, data, size);
        size_ += size;
    }
    void append_big_endian(uint16_t value) {
        const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
        append(bytes, sizeof bytes);
    }
    // The object's frame bytes, up to what an object can state.
    void append_frame_bytes(const std::vector<uint8_t>& data) {
        append(data.data(), std::min(data.size(), max_frame_bytes));
    }

    const uint8_t* bytes() const { return bytes_; }
    uint32_t size() const { return static_cast<uint32_t>(size_); }

private:
    uint8_t bytes_[max_header + max_frame_bytes];
    size_t size_ = 0;
};

uint32_t direction_of(uint16_t direction) {
    switch (direction) {
    case blf::EthernetDirectionRx: return pcapng_exporter::direction_inbound;
    case blf::EthernetDirectionTx: return pcapng_exporter::direction_outbound;
    default: return pcapng_exporter::direction_undefined;
    }
}

// The one body of the two classes that store the whole frame (they share
// their member layout), on the key their hardware channel qualifies.
template <class T>
void write_ethernet_frame(pcapng_exporter::PcapngExporter exporter, T* object, uint64_t startdate) {
    ethernet_packet packet;
    // The frame's own size counts, not frameLength. An empty frame is an
    // empty packet like any other.
    packet.append_frame_bytes(object->frameData);
    if (object->flags & blf::EthernetFlagFrameChecksum) {
        // Stored least significant byte first, which is the order the frame
        // check sequence has on the wire.
        const uint8_t checksum[checksum_size] = {
            static_cast<uint8_t>(object->frameChecksum), static_cast<uint8_t>(object->frameChecksum >> 8),
            static_cast<uint8_t>(object->frameChecksum >> 16), static_cast<uint8_t>(object->frameChecksum >> 24)};
        packet.append(checksum, sizeof checksum);
    }
    const uint32_t key = hardware_channel_key(object->hardwareChannel, object->channel);
    hand_over(exporter, link_type_ethernet, key, *object, packet.bytes(), packet.size(),
              direction_of(object->direction), startdate);
}

}  // namespace

void write(pcapng_exporter::PcapngExporter exporter, blf::EthernetFrame* object, uint64_t startdate) {
    ethernet_packet packet;
    packet.append(object->destinationAddress.data(), address_size);
    packet.append(object->sourceAddress.data(), address_size);
    // A tag protocol identifier of 0 means the frame carried no tag.
    if (object->tpid != 0) {
        packet.append_big_endian(object->tpid);
        packet.append_big_endian(object->tci);
    }
    packet.append_big_endian(object->etherType);
    // The payload's own size counts, not payloadLength.
    packet.append_frame_bytes(object->payload);
    hand_over(exporter, link_type_ethernet, object->channel, *object, packet.bytes(), packet.size(),
              direction_of(object->direction), startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::EthernetFrameEx* object, uint64_t startdate) {
    write_ethernet_frame(exporter, object, startdate);
}

void write(pcapng_exporter::PcapngExporter exporter, blf::EthernetFrameForwarded* object, uint64_t startdate) {
    write_ethernet_frame(exporter, object, startdate);
}

}  // namespace strandel
