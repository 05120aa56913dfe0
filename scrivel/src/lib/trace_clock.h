// The absolute time of each line: start_time, the time base from the last
// date line, plus the line's own time, which counts from that start or, in a
// trace with relative timestamps, from the line before it that carries a time.
#pragma once

#include "../parser/records.h"
#include "../parser/time_number.h"

#include <cstdint>

namespace scrivel::lib {

class TraceClock {
public:
    // The time base, in microseconds since the epoch, from a date line.
    void set_start_time(std::int64_t start_time) { start_time_ = start_time; }
    void set_mode(parser::TimeMode mode);

    // The microseconds since the epoch of a line that carries the time
    // number time, frame or not: what a relative time after it counts from.
    std::uint64_t line_time(const parser::TimeNumber& time) {
        if (mode_ == parser::TimeMode::relative) return relative_line_time(time);
        if (time.kind != parser::TimeNumber::Kind::not_a_number) last_absolute_ = time;
        return time.epoch_microseconds(start_time_);
    }

private:
    std::uint64_t relative_line_time(const parser::TimeNumber& delta);

    // Whole microseconds since the epoch, 0 before the first date line; an
    // integer, so that its sum with a line's time is exact to the microsecond.
    std::int64_t start_time_ = 0;
    parser::TimeMode mode_ = parser::TimeMode::absolute;
    // The time from the start of the last line that carried one: as written
    // while times are absolute; summed in whole microseconds while they are
    // relative, digits below the microsecond dropped from each delta.
    parser::TimeNumber last_absolute_;
    std::int64_t last_us_ = 0;
};

}  // namespace scrivel::lib
