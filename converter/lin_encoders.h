// LIN messages and LIN bus errors as LIN packets (link type 212): an 8-byte
// header (format revision 1, three reserved bytes, the payload length in
// bits 4-7 of byte 4, frame identifier, checksum, error flags) followed by
// the data bytes of a message; an error is the header alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "blf/LinCrcError.h"
#include "blf/LinCrcError2.h"
#include "blf/LinMessage.h"
#include "blf/LinMessage2.h"
#include "blf/LinReceiveError.h"
#include "blf/LinReceiveError2.h"
#include "blf/LinSendError.h"
#include "blf/LinSendError2.h"
#include "blf/LinSlaveTimeout.h"
#include "blf/LinSyncError.h"
#include "blf/LinSyncError2.h"
#include "pcapng_exporter.h"

namespace strandel {

// Bits of the error-flags byte (byte 7) of a LIN packet.
constexpr uint8_t lin_error_no_slave_response = 0x01;
constexpr uint8_t lin_error_framing = 0x02;
constexpr uint8_t lin_error_checksum = 0x08;

// The most data bytes a LIN frame holds.
constexpr size_t lin_max_data = 8;

// A message frame: identifier, the low byte of the checksum and the first
// `length` bytes of `data`, of which a frame holds at most eight; a longer
// `length` is cut to eight, so that neither buffer is read or written past
// and the length nibble always matches the data bytes that follow.
pcapng_exporter::lin_frame lin_message_frame(uint8_t id, uint16_t checksum, const uint8_t* data, size_t length);

// An error frame: the header alone, with `error_flags` in byte 7.
pcapng_exporter::lin_frame lin_error_frame(uint8_t error_flags);

// Each writes at most one packet through its copy of the exporter, on an
// interface whose resolution is the object's own time unit (10^5 ticks per
// second for 10 µs, 10^9 for nanoseconds).
void write(pcapng_exporter::PcapngExporter exporter, blf::LinMessage* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::LinMessage2* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::LinCrcError* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::LinCrcError2* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::LinSlaveTimeout* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::LinReceiveError* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::LinReceiveError2* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::LinSendError* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::LinSendError2* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::LinSyncError* object, uint64_t startdate);
void write(pcapng_exporter::PcapngExporter exporter, blf::LinSyncError2* object, uint64_t startdate);

}  // namespace strandel
