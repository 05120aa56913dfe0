// The values that the line parsers yield.
#pragma once

#include "time_number.h"

#include <cstdint>
#include <iosfwd>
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
    bool rx = false;                 // direction word "rx" in any letter case
    std::vector<std::uint8_t> data;  // link-layer bytes, pseudo-header included
    LinkTypes link_type = LinkTypes::CanSocketCan;
};

// One capture interface, as a channel or bus-mapping line or a newly met bus names it.
struct Interface {
    std::string name;  // written into the interface description block
    std::string id;    // the bus key of the frames it describes
    LinkTypes link_type = LinkTypes::CanSocketCan;
};

bool operator==(const Frame& a, const Frame& b);
bool operator==(const Interface& a, const Interface& b);

std::ostream& operator<<(std::ostream& out, LinkTypes link_type);
std::ostream& operator<<(std::ostream& out, const Frame& frame);
std::ostream& operator<<(std::ostream& out, const Interface& interface);

}  // namespace scrivel::parser
