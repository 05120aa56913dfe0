// CAN and CAN FD objects as SocketCAN packets (link type 227): a big-endian
// identifier word with the extended (bit 31), remote (bit 30) and error
// (bit 29) flags, the length byte, the CAN FD flags, two reserved bytes,
// then the data bytes.
#pragma once

#include <cstdint>

#include "blf/CanErrorFrame.h"
#include "blf/CanErrorFrameExt.h"
#include "blf/CanFdErrorFrame64.h"
#include "blf/CanFdMessage.h"
#include "blf/CanFdMessage64.h"
#include "blf/CanMessage.h"
#include "blf/CanMessage2.h"
#include "pcapng_exporter.h"

namespace strandel {

// Each writes at most one packet through its copy of the exporter.
void write(pcapng_exporter::PcapngExporter exporter, blf::CanMessage* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::CanMessage2* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::CanErrorFrame* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::CanErrorFrameExt* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::CanFdMessage* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::CanFdMessage64* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::CanFdErrorFrame64* object, uint64_t startdate);

}  // namespace strandel
