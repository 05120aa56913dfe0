// The frame lines of an ASC trace: Ethernet, CAN (data, remote and error
// frames), CAN FD, LIN and FlexRay.
//
// Every kind begins with blanks, the time number and blanks+. The parser
// yields the finished Frame and the text behind the last field it reads,
// which the caller ignores. The number base of the trace applies to the
// identifiers, DLCs and data bytes of CAN, CAN FD and LIN lines; Ethernet and
// FlexRay lines read the same in either base.
#pragma once

#include "parse.h"
#include "records.h"

#include <string_view>

namespace scrivel::parser {

// Tries the kinds in the order named above; the first that matches decides.
Parsed<Frame> frame_line(std::string_view line, NumberBase base = NumberBase::hex);

// The time at the start of a line of any kind (blanks, the time number,
// blanks+): the lines that carry a time, which relative times count from.
Parsed<TimeNumber> line_time(std::string_view line);

}  // namespace scrivel::parser
