// The JSON channel-map file, read as strandel reads it, then used for a few
// packets: a map that is accepted must be one whose every mapping the output
// can carry.
#include <exception>

#include "channel_map_file.h"
#include "fuzz_support.h"
#include "pcapng_exporter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string map = fuzz::scratch_path("map.json");
    fuzz::write_file(map, data, size);
    pcapng_exporter::mapping_list mappings;
    try {
        mappings = pcapng_exporter::read_mapping_file(map);
    } catch (const std::exception&) {
        return 0;  // a bad map: refused
    }
    // The packets go through every mapping's channel key, on every link
    // type, with and without a proposed name.
    pcapng_exporter::PcapngExporter exporter("/dev/null", map);
    const uint8_t frame[16] = {};
    pcapng_packet_header header{};
    header.captured_length = header.original_length = sizeof frame;
    for (const pcapng_exporter::channel_mapping& m : mappings) {
        const uint32_t key = m.when.chl_id.value_or(0);
        const std::string proposed = std::to_string(key);
        for (uint16_t link_type : {uint16_t{1}, uint16_t{210}, uint16_t{212}, uint16_t{227}}) {
            header.flags = link_type & 3u;
            exporter.write_packet(key, {link_type, proposed.c_str(), nullptr, 1000000000}, header, frame);
            exporter.write_packet(key, {link_type, nullptr, nullptr, 100000}, header, frame);
        }
    }
    if (exporter.close() != 0) __builtin_trap();
    return 0;
}
