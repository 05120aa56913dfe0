/*
 * Converts the BLF measurement start from calendar fields to nanoseconds since the epoch through
 * mktime. Each object is then placed on that base: its tick count times the nanoseconds per tick
 * of its unit, added to the start, then split into seconds and nanoseconds.
 */
#include "time_base.h"

#include <ctime>

namespace strandel {

uint64_t calculate_startdate(const blf::CalendarTime& start) {
    std::tm local{};
    local.tm_sec = start.second;
    local.tm_min = start.minute;
    local.tm_hour = start.hour;
    local.tm_mday = start.day;
    local.tm_mon = start.month - 1;
    local.tm_year = start.year - 1900;
    // Let the zone's rules decide whether daylight saving applied on that
    // date; forcing standard time would put every summer recording an hour
    // late.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    // mktime reports failure as -1, so a failed conversion and a date before the epoch both give
    // 0.
    if (seconds < 0) return 0;
    // Example: 1,000 seconds and 250 ms give (1,000,000 + 250) × 1,000,000 = 1,000,250,000,000 ns.
    return (static_cast<uint64_t>(seconds) * 1000 + start.milliseconds) * 1000000;
}

uint64_t calculate_startdate(blf::File* file) { return calculate_startdate(file->statistics.startDate); }

std::optional<uint64_t> timestamp_multiplier(uint32_t timestamp_flags) {
    switch (timestamp_flags) {
    case blf::ObjectHeader::TimestampTenMicroseconds: return 10000;
    case blf::ObjectHeader::TimestampNanoseconds: return 1;
    default: return std::nullopt;
    }
}

uint64_t packet_time(uint64_t timestamp, uint64_t multiplier, uint64_t startdate) {
    constexpr uint64_t low63 = 0x7FFFFFFFFFFFFFFFull;
    return ((timestamp * multiplier) & low63) + (startdate & low63);
}

std::optional<object_time> packet_timestamp(const blf::ObjectHeader& object, uint64_t startdate) {
    const std::optional<uint64_t> multiplier = timestamp_multiplier(object.timestampFlags);
    if (!multiplier) return std::nullopt;
    const uint64_t time = packet_time(object.timestamp, *multiplier, startdate);
    // Example: a time of 1,500,000,000 ns gives 1 s and 500,000,000 ns.
    return object_time{time / nanoseconds_per_second, time % nanoseconds_per_second,
                       nanoseconds_per_second / *multiplier};
}

}  // namespace strandel
