/*
 * Builds small pcapng captures byte by byte in a chosen byte order, and pairs each one with the
 * packets a reader should take from it. CaptureBuilder appends to its public bytes vector. put
 * writes an integer in the builder's order, and block frames a body with the total length before
 * and after it. section, interface, enhanced and simple each lay out one block body and pass it to
 * block, while option and number64 only return bytes for the caller to join into an options area.
 * Each table entry's build function starts a section before its interfaces and puts those
 * interfaces before the packets that use them. foreignCaptureName adds the byte order to an
 * entry's name.
 */
#include "foreign_captures.h"

namespace pcapng_test {

namespace {

// A link type that tshark shows as plain data, so that it lists the bytes.
constexpr uint16_t kUser0 = 147;

// Returns the bytes 1 up to count in order, so counting(4) is 01 02 03 04 and its hex "01020304"
// is what the expected packets spell out; count 0 gives an empty vector.
std::vector<uint8_t> counting(uint8_t count) {
    std::vector<uint8_t> bytes;
    for (uint8_t i = 1; i <= count; ++i) bytes.push_back(i);
    return bytes;
}

// Appends second to the copy of first taken by value, which lets two already padded options share
// one options area.
std::vector<uint8_t> join(std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

// Writes the low width bytes of value, most significant first when big_endian_ is set and least
// significant first otherwise: 0x0102 with width 2 gives 01 02 big-endian and 02 01 little-endian.
// Bytes above width are dropped by the shift and the cast.
void CaptureBuilder::put(std::vector<uint8_t>& out, uint64_t value, int width) const {
    for (int i = 0; i < width; ++i) {
        const int shift = 8 * (big_endian_ ? width - 1 - i : i);
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void CaptureBuilder::block(uint32_t type, const std::vector<uint8_t>& body) {
    // The total counts 4 bytes of type, 4 of length, the body and the 4 of the trailing length, so
    // a 16-byte section body gives 28. Every caller pads its body to 4 first, which keeps the
    // total a multiple of 4.
    const uint32_t total = static_cast<uint32_t>(12 + body.size());
    put(bytes, type, 4);
    put(bytes, total, 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    // The length is repeated after the body so that a reader can check the trailing copy against
    // the leading one.
    put(bytes, total, 4);
}

void CaptureBuilder::section() {
    std::vector<uint8_t> body;
    // The byte order magic is written in the builder's own order, and this is how a reader tells
    // the section's order. Then come version 1.0 and a section length of all ones, meaning the
    // length is not stated.
    put(body, 0x1A2B3C4D, 4);
    put(body, 1, 2);
    put(body, 0, 2);
    put(body, UINT64_MAX, 8);
    block(0x0A0D0D0A, body);
}

void CaptureBuilder::interface(uint16_t link_type, uint32_t snap_length, const std::vector<uint8_t>& options) {
    std::vector<uint8_t> body;
    // Link type, a reserved zero, then the snap length; the case below that passes 0 expects every
    // captured byte back.
    put(body, link_type, 2);
    put(body, 0, 2);
    put(body, snap_length, 4);
    body.insert(body.end(), options.begin(), options.end());
    // The end-of-options marker (code 0, length 0) goes in only after given options, so an
    // interface without options has a 20-byte total.
    if (!options.empty()) put(body, 0, 4);
    block(1, body);
}

void CaptureBuilder::enhanced(uint32_t interface_id, uint64_t ticks, uint32_t captured_length,
                              uint32_t original_length, const std::vector<uint8_t>& data,
                              const std::vector<uint8_t>& options) {
    std::vector<uint8_t> body;
    put(body, interface_id, 4);
    // The 64-bit tick count is split into its high and then its low 32-bit word, each in the
    // builder's order.
    put(body, ticks >> 32, 4);
    put(body, ticks & 0xFFFFFFFF, 4);
    // captured_length is written as given rather than taken from data.size(), so a case can claim
    // more bytes than the block holds.
    put(body, captured_length, 4);
    put(body, original_length, 4);
    body.insert(body.end(), data.begin(), data.end());
    // The fixed part is 20 bytes, so rounding the whole body to 4 pads only the data: 5 data bytes
    // make a 28-byte body with 3 zero bytes.
    body.resize((body.size() + 3) & ~size_t{3}, 0);
    // Unlike interface, no end marker is added here, so a caller that wants one must append it to
    // options.
    body.insert(body.end(), options.begin(), options.end());
    block(6, body);
}

void CaptureBuilder::simple(uint32_t original_length, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> body;
    // A simple packet block has no interface id and no time, only the original length and the
    // data, so the reader must take the snap length from the section's first interface.
    put(body, original_length, 4);
    body.insert(body.end(), data.begin(), data.end());
    body.resize((body.size() + 3) & ~size_t{3}, 0);
    block(3, body);
}

std::vector<uint8_t> CaptureBuilder::option(uint16_t code, const std::vector<uint8_t>& value) const {
    std::vector<uint8_t> out;
    put(out, code, 2);
    // The length field holds the unpadded value size while the value bytes are padded: option(9,
    // {9}) is 09 00 01 00 09 00 00 00 little-endian, 8 bytes in all.
    put(out, value.size(), 2);
    out.insert(out.end(), value.begin(), value.end());
    out.resize((out.size() + 3) & ~size_t{3}, 0);
    return out;
}

std::vector<uint8_t> CaptureBuilder::number64(uint64_t value) const {
    std::vector<uint8_t> out;
    put(out, value, 8);
    return out;
}

const std::vector<ForeignCapture>& foreignCaptures() {
    // A function-local static builds the table on the first call, and every later call returns the
    // same vector.
    static const std::vector<ForeignCapture> captures = {
        // A simple packet holds the packet cut to the snap length of its
        // interface, padded to 4 bytes: the padding is no packet data.
        {"snap_length_cuts_a_simple_packet",
         [](CaptureBuilder& c) {
             c.section();
             c.interface(kUser0, 10);
             // The 10 data bytes are padded to 12 in the block, and the reader must keep only the
             // 10 allowed by the snap length, reporting the original length 100.
             c.simple(100, counting(10));
         },
         {{"0102030405060708090a", 100, ""}},
         false},
        // Each section's simple packets belong to its first interface.
        {"simple_packets_by_the_snap_length_of_their_section",
         [](CaptureBuilder& c) {
             c.section();
             c.interface(kUser0, 4);
             // Snap length 4 against 4 data bytes and an original length of 6 gives the packet
             // 01020304.
             c.simple(6, counting(4));
             c.section();
             c.interface(kUser0, 0);  // no limit
             // With snap length 0 all 7 bytes come back.
             c.simple(7, counting(7));
             c.section();
             c.interface(kUser0, 200);
             c.interface(kUser0, 2);
             // This section's first interface has snap length 200, so all 5 bytes come back; the
             // second interface's snap length of 2 is not applied.
             c.simple(5, counting(5));
         },
         {{"01020304", 6, ""}, {"01020304050607", 7, ""}, {"0102030405", 5, ""}},
         false},
        // if_tsoffset: seconds added to every time of its interface alone.
        {"time_offset_of_an_interface",
         [](CaptureBuilder& c) {
             c.section();
             // Both interfaces count ticks in nanoseconds through if_tsresol 9, and only interface
             // 0 adds 1000 seconds. The same 1700000000123456789 ticks therefore read as
             // 1700001000.123456789 on interface 0 and as 1700000000.123456789 on interface 1.
             c.interface(kUser0, 0, join(c.option(9, {9}), c.option(14, c.number64(1000))));
             c.interface(kUser0, 0, c.option(9, {9}));
             c.enhanced(0, 1700000000123456789, 4, 4, counting(4));
             c.enhanced(1, 1700000000123456789, 4, 4, counting(4));
         },
         {{"01020304", 4, "1700001000.123456789"}, {"01020304", 4, "1700000000.123456789"}},
         false},
        {"negative_time_offset",
         [](CaptureBuilder& c) {
             c.section();
             // -1000 goes in as its two's complement bit pattern and must be read back as signed.
             // Without if_tsresol the ticks are microseconds, so 1700000000.123456 less 1000
             // seconds gives 1699999000.123456000.
             c.interface(kUser0, 0, c.option(14, c.number64(static_cast<uint64_t>(-1000))));
             c.enhanced(0, 1700000000123456, 4, 4, counting(4));
         },
         {{"01020304", 4, "1699999000.123456000"}},
         false},
        // Bytes captured beyond the original length are packet bytes all the same.
        {"captured_beyond_the_original_length",
         [](CaptureBuilder& c) {
             c.section();
             c.interface(kUser0, 0);
             // Captured 8 and original 5: the expected packet keeps all 8 bytes and still reports
             // 5.
             c.enhanced(0, 1700000000123456, 8, 5, counting(8));
         },
         {{"0102030405060708", 5, "1700000000.123456000"}},
         false},
        // A captured length that runs past the block leaves no packet to
        // trust: reading ends there, although an intact block follows.
        {"captured_length_past_the_block",
         [](CaptureBuilder& c) {
             c.section();
             c.interface(kUser0, 0);
             c.enhanced(0, 1, 4, 4, counting(4));
             // The body holds 20 + 8 bytes but claims 9 captured bytes. Reading stops at this
             // block, so the intact third packet is not expected either; the first packet's single
             // microsecond tick reads as 0.000001000.
             c.enhanced(0, 2, 9, 9, counting(8));
             c.enhanced(0, 3, 4, 4, counting(4));
         },
         {{"01020304", 4, "0.000001000"}},
         true},
        {"captured_length_through_the_options_past_the_block",
         [](CaptureBuilder& c) {
             c.section();
             c.interface(kUser0, 0);
             c.enhanced(0, 1, 4, 4, counting(4));
             // 4 data bytes, epb_flags and the end of options: 16 bytes, one
             // fewer than the captured length.
             std::vector<uint8_t> options = c.option(2, {0, 0, 0, 1});
             // Appends the 4-byte end-of-options marker by hand, because enhanced adds none.
             options.resize(options.size() + 4, 0);
             // The claimed 17 bytes could be reached only by counting the options as data and one
             // byte more, so the reader must stop here rather than hand out option bytes as packet
             // data.
             c.enhanced(0, 2, 17, 17, counting(4), options);
             c.enhanced(0, 3, 4, 4, counting(4));
         },
         {{"01020304", 4, "0.000001000"}},
         true},
    };
    return captures;
}

std::string foreignCaptureName(const ForeignCapture& capture, bool big_endian) {
    // Appends the byte order so that each entry yields two distinct test names, such as
    // time_offset_of_an_interface_big_endian.
    return capture.name + (big_endian ? "_big_endian" : "_little_endian");
}

}  // namespace pcapng_test
