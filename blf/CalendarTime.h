#pragma once

#include <cstdint>

#include "blf/Archive.h"

namespace blf {

// A date and time of the file statistics header: eight 16-bit fields.
struct CalendarTime {
    uint16_t year = 0;
    uint16_t month = 0;  // 1 to 12
    uint16_t dayOfWeek = 0;
    uint16_t day = 0;  // day of the month
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;

    void serialize(Archive& ar) { ar(year, month, dayOfWeek, day, hour, minute, second, milliseconds); }
};

}  // namespace blf
