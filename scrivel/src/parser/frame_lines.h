// The frame lines of an ASC trace: Ethernet, CAN, CAN FD, LIN and FlexRay.
//
// Every kind begins with blanks, the time number and blanks+. Each parser
// yields the finished Frame and the text behind the last field it reads,
// which the caller ignores.
#pragma once

#include "parse.h"
#include "records.h"

#include <string_view>

namespace scrivel::parser {

// Tries the kinds in the order below; the first that matches decides.
Parsed<Frame> frame_line(std::string_view line);

Parsed<Frame> eth_line(std::string_view line);
Parsed<Frame> can_line(std::string_view line);
Parsed<Frame> canfd_line(std::string_view line);
Parsed<Frame> lin_line(std::string_view line);
Parsed<Frame> flexray_line(std::string_view line);

}  // namespace scrivel::parser
