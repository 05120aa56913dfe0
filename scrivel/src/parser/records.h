// The values that the line parsers yield.
#pragma once

#include "time_number.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace scrivel::parser {

// The pcapng link type of an interface and of its packets.
enum class LinkTypes : std::uint8_t {
    Ethernet = 1,
    Flexray = 210,
    Lin = 212,
    CanSocketCan = 227,
};

// One frame line, with its packet bytes ready to be written.
struct Frame {
    TimeNumber timestamp;            // the line's time, relative to the last date line
    std::string bus;                 // the bus key, lower case
    // True for the direction word "rx" in any letter case, false for "tx";
    // none for a line that gives no direction (a classic error frame).
    std::optional<bool> rx;
    std::vector<std::uint8_t> data;  // link-layer bytes, pseudo-header included
    LinkTypes link_type = LinkTypes::CanSocketCan;
};

// One capture interface, as a channel or bus-mapping line or a newly met bus names it.
struct Interface {
    std::string name;  // written into the interface description block
    std::string id;    // the bus key of the frames it describes
    LinkTypes link_type = LinkTypes::CanSocketCan;
};

// How the frame lines after a "base" line write their numbers.
enum class NumberBase : std::uint8_t { hex, dec };

// What the times of the frame lines count from: the start of the trace, or
// the time of the line before that carries one.
enum class TimeMode : std::uint8_t { absolute, relative };

// A "base" line: the number base, and the time mode when the line states it.
struct TraceFormat {
    NumberBase base = NumberBase::hex;
    std::optional<TimeMode> timestamps;
};

bool operator==(const Frame& a, const Frame& b);
bool operator==(const Interface& a, const Interface& b);
bool operator==(const TraceFormat& a, const TraceFormat& b);

std::ostream& operator<<(std::ostream& out, LinkTypes link_type);
std::ostream& operator<<(std::ostream& out, const Frame& frame);
std::ostream& operator<<(std::ostream& out, const Interface& interface);
std::ostream& operator<<(std::ostream& out, const TraceFormat& format);

}  // namespace scrivel::parser
