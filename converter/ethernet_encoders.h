// Ethernet frame objects as Ethernet packets (link type 1), in wire order
// from the destination address on. A frame stored as separate fields is
// rebuilt with its 802.1Q tag when it has one; a frame stored whole is
// passed on as it is, with its frame check sequence when the object holds
// one.
#pragma once

#include <cstdint>

#include "blf/EthernetFrame.h"
#include "blf/EthernetFrameEx.h"
#include "blf/EthernetFrameForwarded.h"
#include "pcapng_exporter.h"

namespace strandel {

// Each writes at most one packet through its copy of the exporter.
void write(pcapng_exporter::PcapngExporter exporter, blf::EthernetFrame* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::EthernetFrameEx* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::EthernetFrameForwarded* object, uint64_t startdate);

}  // namespace strandel
