// The time base of a conversion: the measurement start of the BLF file, and
// the absolute time of each object from it.
#pragma once

#include <cstdint>
#include <optional>

#include "blf/CalendarTime.h"
#include "blf/File.h"
#include "blf/ObjectHeader.h"

namespace strandel {

constexpr uint64_t nanoseconds_per_second = 1000000000;

// Nanoseconds since the Unix epoch of the measurement start, taken as local
// time of the host's time zone, with daylight saving as that zone had it on
// that date. 0 when the date lies before the epoch or cannot be converted.
uint64_t calculate_startdate(const blf::CalendarTime& start);
uint64_t calculate_startdate(blf::File* file);

// Nanoseconds per tick of an object's timestampFlags: 10,000 for ticks of
// 10 µs, 1 for nanoseconds, nothing for any other unit.
std::optional<uint64_t> timestamp_multiplier(uint32_t timestamp_flags);

// The object's absolute time in nanoseconds since the Unix epoch: its
// timestamp in nanoseconds plus `startdate`, each with bit 63 cleared, so
// that the sum cannot overflow.
uint64_t packet_time(uint64_t timestamp, uint64_t multiplier, uint64_t startdate);

// An object's packet time split as a packet header holds it, with the
// resolution of the object's own unit in ticks per second (10^5 for 10 µs,
// 10^9 for nanoseconds).
struct object_time {
    uint64_t seconds;
    uint64_t nanoseconds;
    uint64_t resolution;
};

// The time of `object` from `startdate`, the rule every encoder follows. An
// object whose unit is neither 10 µs nor 1 ns has no time: nothing is
// returned, and the encoder reports unknown_timestamp_format and yields no
// packet.
std::optional<object_time> packet_timestamp(const blf::ObjectHeader& object, uint64_t startdate);

constexpr const char* unknown_timestamp_format = "ERROR: The timestamp format is unknown (not 10us nor ns)!\n";

}  // namespace strandel
