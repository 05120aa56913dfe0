// Comparisons and diagnostic text forms of the parser records.
#include "records.h"

#include <ostream>

namespace scrivel::parser {

// The timestamp compares through TimeNumber's equality, so equal whole microseconds with different
// below_microsecond flags differ, and an absent rx differs from false.
bool operator==(const Frame& a, const Frame& b) {
    return a.timestamp == b.timestamp && a.bus == b.bus && a.rx == b.rx && a.data == b.data &&
           a.link_type == b.link_type;
}

bool operator==(const Interface& a, const Interface& b) {
    return a.name == b.name && a.id == b.id && a.link_type == b.link_type;
}

bool operator==(const TraceFormat& a, const TraceFormat& b) {
    return a.base == b.base && a.timestamps == b.timestamps;
}

std::ostream& operator<<(std::ostream& out, const TimeNumber& time) {
    out << "TimeNumber { ";
    if (time.negative) out << '-';
    switch (time.kind) {
        case TimeNumber::Kind::not_a_number: out << "nan"; break;
        case TimeNumber::Kind::infinity: out << "inf"; break;
        case TimeNumber::Kind::finite:
            // whole_microseconds holds nothing valid once too_large is set, so only the bound is
            // printed.
            if (time.too_large) {
                out << ">= 2^64";
            } else {
                out << time.whole_microseconds;
                // The '+' marks nonzero digits below the microsecond: 0.0000015 s prints as "1+
                // us".
                if (time.below_microsecond) out << '+';
            }
            out << " us";
            break;
    }
    return out << " }";
}

std::ostream& operator<<(std::ostream& out, LinkTypes link_type) {
    switch (link_type) {
        case LinkTypes::Ethernet: return out << "Ethernet";
        case LinkTypes::Flexray: return out << "Flexray";
        case LinkTypes::Lin: return out << "Lin";
        case LinkTypes::CanSocketCan: return out << "CanSocketCan";
    }
    // A value outside the named link types falls through to here; the cast makes its uint8_t print
    // as digits, not as a character.
    return out << static_cast<unsigned>(link_type);
}

std::ostream& operator<<(std::ostream& out, const Frame& frame) {
    static const char digits[] = "0123456789abcdef";
    out << "Frame { timestamp: " << frame.timestamp << ", bus: \"" << frame.bus
        << "\", rx: " << (!frame.rx ? "none" : *frame.rx ? "true" : "false") << ", data: [";
    for (std::size_t i = 0; i < frame.data.size(); ++i) {
        if (i > 0) out << ' ';
        // Each byte prints as two lower-case hex digits, high nibble first: 0xA5 gives "a5".
        out << digits[frame.data[i] >> 4] << digits[frame.data[i] & 15];
    }
    return out << "], link_type: " << frame.link_type << " }";
}

std::ostream& operator<<(std::ostream& out, const Interface& interface) {
    return out << "Interface { name: \"" << interface.name << "\", id: \"" << interface.id
               << "\", link_type: " << interface.link_type << " }";
}

std::ostream& operator<<(std::ostream& out, const TraceFormat& format) {
    out << "TraceFormat { base: " << (format.base == NumberBase::hex ? "hex" : "dec") << ", timestamps: ";
    // A base line that names no time mode prints "none" for it.
    if (!format.timestamps) return out << "none }";
    return out << (*format.timestamps == TimeMode::absolute ? "absolute" : "relative") << " }";
}

}  // namespace scrivel::parser
