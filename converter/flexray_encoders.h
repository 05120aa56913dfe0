// FlexRay objects as FlexRay measurement packets (link type 210): a
// measurement header byte (packet type in bits 0-6, channel B in bit 7), an
// error flags byte, then for frames the 5-byte big-endian frame header and
// the payload. Status events become 2-byte symbol packets.
#pragma once

#include <cstdint>

#include "blf/FlexRayData.h"
#include "blf/FlexRaySync.h"
#include "blf/FlexRayV6Message.h"
#include "blf/FlexRayV6StartCycleEvent.h"
#include "blf/FlexRayVFrError.h"
#include "blf/FlexRayVFrReceiveMsg.h"
#include "blf/FlexRayVFrReceiveMsgEx.h"
#include "blf/FlexRayVFrStartCycle.h"
#include "blf/FlexRayVFrStatus.h"
#include "pcapng_exporter.h"

namespace strandel {

enum class FlexRayPacketType : uint8_t {
    Frame = 1,
    Symbol = 2,
};

// Each writes at most one packet through its copy of the exporter.
void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayData* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRaySync* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayV6StartCycleEvent* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayV6Message* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayVFrError* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayVFrStatus* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayVFrStartCycle* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayVFrReceiveMsg* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::FlexRayVFrReceiveMsgEx* object, uint64_t startdate);

// The measurement header byte: the packet type, plus 0x80 when the channel
// mask names channel B (alone or with A). Another packet type leaves the
// byte as it is.
void set_measurment_header(uint8_t& header, FlexRayPacketType type, uint16_t channel_mask);

// The header CRC of the channel the mask names: A's for A alone, B's for B
// or both. Any other mask leaves `crc` as it is.
void set_header_crc(uint16_t channel_mask, uint16_t crc_a, uint16_t crc_b, uint16_t& crc);

// OR into `indicators` the frame header indicator bits (0x10 reserved,
// 0x08 payload preamble, 0x04 data frame, i.e. not a null frame, 0x02 sync,
// 0x01 startup) that the frame flags of the older message class, or of the
// receive message classes, state.
void set_header_flags(uint16_t frame_flags, uint8_t& indicators);
void set_header_flags_rcv_msg(uint32_t frame_flags, uint8_t& indicators);

}  // namespace strandel
