#include "records.h"

#include <ostream>

namespace scrivel::parser {

bool operator==(const Frame& a, const Frame& b) {
    return a.timestamp == b.timestamp && a.bus == b.bus && a.rx == b.rx && a.data == b.data &&
           a.link_type == b.link_type;
}

bool operator==(const Interface& a, const Interface& b) {
    return a.name == b.name && a.id == b.id && a.link_type == b.link_type;
}

std::ostream& operator<<(std::ostream& out, LinkTypes link_type) {
    switch (link_type) {
        case LinkTypes::Ethernet: return out << "Ethernet";
        case LinkTypes::Flexray: return out << "Flexray";
        case LinkTypes::Lin: return out << "Lin";
        case LinkTypes::CanSocketCan: return out << "CanSocketCan";
    }
    return out << static_cast<unsigned>(link_type);
}

std::ostream& operator<<(std::ostream& out, const Frame& frame) {
    static const char digits[] = "0123456789abcdef";
    out << "Frame { timestamp: " << frame.timestamp << ", bus: \"" << frame.bus
        << "\", rx: " << (frame.rx ? "true" : "false") << ", data: [";
    for (std::size_t i = 0; i < frame.data.size(); ++i) {
        if (i > 0) out << ' ';
        out << digits[frame.data[i] >> 4] << digits[frame.data[i] & 15];
    }
    return out << "], link_type: " << frame.link_type << " }";
}

std::ostream& operator<<(std::ostream& out, const Interface& interface) {
    return out << "Interface { name: \"" << interface.name << "\", id: \"" << interface.id
               << "\", link_type: " << interface.link_type << " }";
}

}  // namespace scrivel::parser
