// The lines besides frames that the conversion uses: channel lines and
// bus-mapping lines, which name a CAN or LIN channel, date lines, which give
// the wall-clock time at which the trace's time offsets start, and base
// lines, which say how the frame lines after them write numbers and times.
#pragma once

#include "parse.h"
#include "records.h"

#include <cstdint>
#include <string_view>

namespace scrivel::parser {

// "CAN Kanal n: name" or "LIN Kanal n: name".
Parsed<Interface> bus_line(std::string_view line);

// "//BusMapping: CAN n = name" or with "LIN".
Parsed<Interface> bus_mapping(std::string_view line);

// "date" and the day of the week, month, day, time, [am/pm,] year. Yields
// microseconds since 1970-01-01 00:00:00 with the wall clock read as UTC, the
// fraction of the second included; a no-match when the line does not begin
// with "date", a failure when the words behind it form no date.
Parsed<std::int64_t> date_line(std::string_view line);

// "base hex" or "base dec", optionally followed by "timestamps absolute" or
// "timestamps relative", each word standing alone.
Parsed<TraceFormat> base_line(std::string_view line);

}  // namespace scrivel::parser
