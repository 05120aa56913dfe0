// A calendar date and time parser driven by strftime-style formats.
//
// Directives: %e day of the month, %m month number, %Y year (0 to 9999),
// %H hour 0-23, %l hour 1-12, %M minute, %S second, %.3f a dot and a fraction
// of the second (one to nine digits, kept to the microsecond), %P "am" or
// "pm", %% a percent sign. Numbers other than the year take one or two digits. Every other
// character of the format must stand in the text as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace scrivel::date_time {

struct CivilTime {
    int year = 1970;
    unsigned month = 1;
    unsigned day = 1;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    unsigned microsecond = 0;  // digits below the microsecond are dropped
};

// The date and time that text spells in format; none when text does not
// follow the format in full or names no real date or time.
std::optional<CivilTime> parse(std::string_view text, std::string_view format);

// Days from 1970-01-01 to the date, in the proleptic Gregorian calendar.
std::int64_t days_since_epoch(int year, unsigned month, unsigned day);

// Seconds from 1970-01-01 00:00:00 to the time, read as UTC; the fraction of
// the second is dropped.
std::int64_t seconds_since_epoch(const CivilTime& time);

// Microseconds from 1970-01-01 00:00:00 to the time, read as UTC.
std::int64_t microseconds_since_epoch(const CivilTime& time);

}  // namespace scrivel::date_time
