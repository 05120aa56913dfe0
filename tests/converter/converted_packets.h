// Helpers of the encoder tests that run objects through the dispatch into a
// pcapng file and read the packets back.
#pragma once

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "blf/ObjectHeaderBase.h"
#include "dispatch.h"
#include "pcapng_exporter.h"
#include "pcapng_test_util.h"
#include "test_support.h"

namespace converter_test {

using Objects = std::vector<std::shared_ptr<blf::ObjectHeaderBase>>;

// Converts the objects in order and reads the packets back.
inline std::vector<pcapng_test::Packet> convert(const Objects& objects, uint64_t startdate = 0) {
    test_support::TempDir dir;
    const std::string path = dir.file("out.pcapng");
    pcapng_exporter::PcapngExporter exporter(path, "");
    for (const auto& object : objects) strandel::convert_object(exporter, object.get(), startdate);
    EXPECT_EQ(exporter.close(), 0);
    return pcapng_test::readPackets(path);
}

// An object of class T on `channel`, filled by `fill`.
template <class T>
std::shared_ptr<T> object(uint16_t channel, std::function<void(T&)> fill = {}) {
    auto o = std::make_shared<T>();
    o->channel = static_cast<decltype(o->channel)>(channel);
    o->timestamp = 1000;
    if (fill) fill(*o);
    return o;
}

// The block types of a plain pcapng file in order.
inline std::vector<uint32_t> blockTypes(const std::vector<uint8_t>& file) {
    std::vector<uint32_t> types;
    for (size_t at = 0; at + 8 <= file.size();) {
        uint32_t type, length;
        std::memcpy(&type, &file[at], 4);
        std::memcpy(&length, &file[at + 4], 4);
        types.push_back(type);
        if (length < 12) break;
        at += length;
    }
    return types;
}

// 1, 2, 3, ... (modulo 256).
inline std::vector<uint8_t> counting(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    return bytes;
}

inline std::string countingHex(size_t n) { return test_support::toHex(counting(n)); }

// One object and the packet it must become.
struct PacketCase {
    const char* name;
    std::function<std::shared_ptr<blf::ObjectHeaderBase>()> make;
    std::string packet;     // hex
    std::string interface;  // its name and description; unmapped: the key in hexadecimal
    uint32_t flags = 0;     // epb_flags written
};

inline void PrintTo(const PacketCase& c, std::ostream* os) { *os << c.name; }

}  // namespace converter_test
