// Hands one BLF object to the handling of its object type.
#pragma once

#include <cstdint>

#include "blf/ObjectHeaderBase.h"
#include "pcapng_exporter.h"

namespace strandel {

// Converts `object` by its object type: a frame of a converted class becomes
// a packet, written through a copy of `exporter` that sees the mappings
// present now; channel metadata appends mappings to `exporter` itself, for
// the objects that follow; every other type is passed over. The object
// stays the caller's.
void convert_object(pcapng_exporter::PcapngExporter& exporter, blf::ObjectHeaderBase* object, uint64_t startdate);

// Whether convert_object changes the exporter's mappings for `object`
// (channel metadata), rather than writing through a copy.
bool changes_mappings(const blf::ObjectHeaderBase& object);

}  // namespace strandel
