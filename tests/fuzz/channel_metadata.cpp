// The channel metadata reader: database channel records and XML channel
// descriptions as application-text objects, mixed with packets that the
// mappings they add must name.
//
// The input is a sequence of records:
//   op (1 byte): bits 0-1 the kind: 0 a packet, 1 a database record
//                (source 1), 2 an XML chunk (source 2), 3 a text of another
//                source (bits 2-7). A packet's bits 2-3 choose its link type
//                and bit 4 has it propose its key's decimal text as name; an
//                XML chunk with bit 7 set states its own length as the
//                completion length.
//   sourceInfo (4 bytes, little-endian; a packet's channel key)
//   length (2 bytes, little-endian), then that many bytes of text (fewer
//   where the input ends).
#include <algorithm>
#include <string>

#include "blf/AppText.h"
#include "channels.h"
#include "fuzz_support.h"
#include "pcapng_exporter.h"

namespace {

uint32_t load(const uint8_t* p, size_t n) {
    uint32_t value = 0;
    for (size_t i = 0; i < n; ++i) value |= uint32_t{p[i]} << (8 * i);
    return value;
}

bool same_when(const pcapng_exporter::channel_info& a, const pcapng_exporter::channel_info& b) {
    return a.chl_id == b.chl_id && a.link_type == b.link_type && a.inf_name == b.inf_name && a.pkt_dir == b.pkt_dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    strandel::detail::reset_xml_channel_mapping();
    pcapng_exporter::PcapngExporter exporter("/dev/null", "");
    const uint16_t link_types[4] = {1, 210, 212, 227};
    const uint8_t frame[16] = {};

    size_t at = 0;
    while (size - at >= 7) {
        const uint8_t op = data[at];
        const uint32_t source_info = load(data + at + 1, 4);
        const size_t length = std::min<size_t>(load(data + at + 5, 2), size - at - 7);
        const char* text = reinterpret_cast<const char*>(data + at + 7);
        at += 7 + length;

        if ((op & 3) == 0) {
            const std::string proposed = std::to_string(source_info);
            pcapng_packet_header header{};
            header.captured_length = header.original_length = sizeof frame;
            header.flags = op >> 5 & 3;
            exporter.write_packet(source_info,
                                  {link_types[op >> 2 & 3], (op & 0x10) ? proposed.c_str() : nullptr, nullptr,
                                   1000000000},
                                  header, frame);
            continue;
        }
        blf::AppText object;
        object.source = (op & 3) == 3 ? op >> 2 : op & 3;
        object.sourceInfo = source_info;
        object.text.assign(text, length);
        object.textLength = static_cast<uint32_t>(length);
        if ((op & 3) == 2 && (op & 0x80)) object.sourceInfo = (source_info & 0xFF000000u) | (length & 0xFFFFFF);
        strandel::configure_channels(&exporter, &object);
    }

    // No selection twice, and every name one the output can carry.
    const pcapng_exporter::mapping_list& mappings = exporter.mappings();
    for (size_t i = 0; i < mappings.size(); ++i) {
        const auto& name = mappings[i].change.inf_name;
        if (name && name->size() > strandel::max_interface_name_length) __builtin_trap();
        for (size_t j = 0; j < i; ++j)
            if (same_when(mappings[i].when, mappings[j].when)) __builtin_trap();
    }
    if (exporter.close() != 0) __builtin_trap();
    return 0;
}
