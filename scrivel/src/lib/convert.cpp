#include "convert.h"

#include "pcapng_writer.h"
#include "trace_clock.h"

#include "../parser/frame_lines.h"
#include "../parser/meta_lines.h"
#include "../parser/text.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace scrivel::lib {

namespace {

using parser::Frame;
using parser::Interface;
using parser::LinkTypes;

// A bus channel: its link type and lower-case bus key.
using BusKey = std::pair<LinkTypes, std::string>;

// FNV-1a over the link type and the key: bus keys are a few characters, for
// which this is cheaper than the library's string hash, and every frame
// looks one up.
struct BusKeyHash {
    std::size_t operator()(const BusKey& key) const {
        std::uint64_t hash = 0xcbf29ce484222325ull ^ static_cast<std::uint8_t>(key.first);
        for (const char c : key.second) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        return static_cast<std::size_t>(hash);
    }
};

struct BusEntry {
    std::string name;         // the name last written for the bus
    std::uint32_t number = 0;  // the interface description block that describes it
};

// The interfaces written so far, and which one describes each bus.
class InterfaceTable {
public:
    explicit InterfaceTable(ByteWriter& writer) : writer_(writer) {}

    // The interface number for the bus of a frame; the bus is described by
    // an interface named by its key when it is new. None when no further
    // interface can be numbered.
    std::optional<std::uint32_t> number_for(LinkTypes link_type, std::string bus) {
        BusKey key{link_type, std::move(bus)};
        if (const auto found = entries_.find(key); found != entries_.end()) return found->second.number;
        if (full()) return std::nullopt;
        Interface interface{key.second, key.second, link_type};
        const std::uint32_t number = interfaces_written_;
        entries_.emplace(std::move(key), BusEntry{interface.name, number});
        write(std::move(interface));
        return number;
    }

    // Describes the bus named by a channel or bus-mapping line; the new
    // interface takes over the bus from any earlier one.
    void describe(Interface interface) {
        if (full()) return;
        BusKey key{interface.link_type, interface.id};
        entries_[std::move(key)] = BusEntry{interface.name, interfaces_written_};
        write(std::move(interface));
    }

private:
    bool full() const { return interfaces_written_ == std::numeric_limits<std::uint32_t>::max(); }

    void write(Interface interface) {
        write_bus(writer_, std::move(interface));
        ++interfaces_written_;
    }

    ByteWriter& writer_;
    std::unordered_map<BusKey, BusEntry, BusKeyHash> entries_;
    // The number of interface description blocks written so far in this
    // conversion. A bus is given its value just before the bus's block is
    // written: the block's number in the output.
    std::uint32_t interfaces_written_ = 0;
};

}  // namespace

void parse_file(LineReader& reader, ByteWriter& writer) {
    write_section_header(writer);
    InterfaceTable bus_interfaces(writer);
    TraceClock clock;
    parser::NumberBase base = parser::NumberBase::hex;  // from the last base line

    std::string_view line;
    while (!writer.failed()) {
        const LineReader::Status status = reader.next(line);
        if (status == LineReader::Status::end || status == LineReader::Status::error) return;
        // A line too long for any kind is no line of any kind, and neither is
        // one of another code page, say a comment; the time at its start
        // still counts for the relative times after it.
        if (status == LineReader::Status::too_long) continue;
        if (!text::is_valid_utf8(line)) {
            if (const auto time = parser::line_time(line)) clock.line_time(time.value);
            continue;
        }

        if (auto frame = parser::frame_line(line, base)) {
            Frame& f = frame.value;
            const std::uint64_t timestamp = clock.line_time(f.timestamp);
            const auto number = bus_interfaces.number_for(f.link_type, std::move(f.bus));
            if (number) write_packet(writer, *number, timestamp, f);
            continue;
        }
        auto interface = parser::bus_line(line);
        if (!interface) interface = parser::bus_mapping(line);
        if (interface) {
            bus_interfaces.describe(std::move(interface.value));
            continue;
        }
        if (const auto date = parser::date_line(line)) {
            clock.set_start_time(date.value);
        } else if (const auto format = parser::base_line(line)) {
            base = format.value.base;
            if (format.value.timestamps) clock.set_mode(*format.value.timestamps);
        } else if (const auto time = parser::line_time(line)) {
            // A line of no kind used here, such as a status or statistics
            // line, that relative times after it still count from.
            clock.line_time(time.value);
        }
    }
}

void convert_file(const std::string& input_path, const std::string& output_path) {
    if (!text::is_valid_utf8(input_path) || !text::is_valid_utf8(output_path)) return;
    // The input opens first, so that an input that cannot be read leaves the output alone.
    File input = File::open_for_reading(input_path);
    if (!input.is_open()) return;
    File output = File::open_for_writing(output_path);
    if (!output.is_open()) return;
    // Truncating the output when it is the input would destroy the trace.
    if (output.is_same_file(input) || !output.truncate()) return;

    LineReader reader(input);
    ByteWriter writer(output);
    try {
        parse_file(reader, writer);
    } catch (...) {
        // Out of memory: the conversion ends like at a read failure, and the
        // blocks written so far, all complete, are kept.
    }
    // A write that failed, also in the last flush or at the close, leaves no
    // partial capture: the missing output is the host's sign of the failure.
    const auto identity = output.identity();
    const bool flushed = writer.flush();
    const bool closed = output.close();
    if ((!flushed || !closed) && identity) remove_file(output_path, *identity);
}

}  // namespace scrivel::lib
