// The frame lines of an ASC trace: Ethernet, CAN (data, remote and error
// frames), CAN FD, LIN and FlexRay.
//
// Every kind begins with blanks, the time number and blanks+, then has a
// grammar of its own. Each parser reads a whole line from its start and
// yields the finished Frame and the text behind the last field it reads,
// which the caller ignores. The number base of the trace applies to the
// identifiers, DLCs and data bytes of CAN, CAN FD and LIN lines; Ethernet and
// FlexRay lines read the same in either base.
#pragma once

#include "parse.h"
#include "records.h"

#include <string_view>

namespace scrivel::parser {

// A frame line of any kind: the kinds below tried in their order, the first
// that does not give a no-match decides.
Parsed<Frame> frame_line(std::string_view line, NumberBase base = NumberBase::hex);

// "ETH", channel, direction, length, ":" and the payload as hexadecimal text.
Parsed<Frame> eth_line(std::string_view line, NumberBase base = NumberBase::hex);
// Channel, identifier, direction, "d" and DLC, data bytes; or a remote or
// an error frame.
Parsed<Frame> can_line(std::string_view line, NumberBase base = NumberBase::hex);
// "CANFD", channel, direction, identifier, message name, BRS, ESI, DLC code,
// length, data bytes; or an error frame.
Parsed<Frame> canfd_line(std::string_view line, NumberBase base = NumberBase::hex);
// "L" and the channel, identifier, direction, DLC, data bytes, checksum.
Parsed<Frame> lin_line(std::string_view line, NumberBase base = NumberBase::hex);
// "FR RMSG", the frame's header fields, message name, payload length and payload.
Parsed<Frame> flexray_line(std::string_view line, NumberBase base = NumberBase::hex);

// The time at the start of a line of any kind (blanks, the time number,
// blanks+): the lines that carry a time, which relative times count from.
Parsed<TimeNumber> line_time(std::string_view line);

}  // namespace scrivel::parser
