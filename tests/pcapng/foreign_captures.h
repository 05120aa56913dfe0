// Small captures laid out by hand as other writers lay them out, in either
// byte order, each with the packets that a standard reader takes from it.
// The reader's tests hold our reader to these packets; the tshark tests hold
// the packets to what tshark reads from the same bytes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace pcapng_test {

// Blocks framed by hand in one byte order.
class CaptureBuilder {
public:
    explicit CaptureBuilder(bool big_endian) : big_endian_(big_endian) {}

    void section();
    // An interface description block; a non-empty options area (made with
    // option()) gets its end-of-options marker here.
    void interface(uint16_t link_type, uint32_t snap_length, const std::vector<uint8_t>& options = {});
    // An enhanced packet block whose captured length is stated apart from
    // the data it holds, so that the two can disagree; data is padded to 4.
    void enhanced(uint32_t interface_id, uint64_t ticks, uint32_t captured_length, uint32_t original_length,
                  const std::vector<uint8_t>& data, const std::vector<uint8_t>& options = {});
    // A simple packet block holding data, padded to 4.
    void simple(uint32_t original_length, const std::vector<uint8_t>& data);

    // One option, its value padded to 4 bytes.
    std::vector<uint8_t> option(uint16_t code, const std::vector<uint8_t>& value) const;
    // A 64-bit number as an option value in this byte order.
    std::vector<uint8_t> number64(uint64_t value) const;

    std::vector<uint8_t> bytes;

private:
    void put(std::vector<uint8_t>& out, uint64_t value, int width) const;
    void block(uint32_t type, const std::vector<uint8_t>& body);

    bool big_endian_;
};

struct ExpectedPacket {
    std::string data;  // the captured bytes in hex
    uint32_t original_length;
    std::string time;  // seconds.nanoseconds since the epoch; "" for a packet block without a time
};

struct ForeignCapture {
    std::string name;  // letters, digits and underscores: part of the test's name
    void (*build)(CaptureBuilder&);
    std::vector<ExpectedPacket> packets;  // in file order, up to the end or the damage
    bool ends_damaged;                    // reading ends at a damaged block
};

inline void PrintTo(const ForeignCapture& capture, std::ostream* out) { *out << capture.name; }

const std::vector<ForeignCapture>& foreignCaptures();

// The capture's name with its byte order, for a test's name.
std::string foreignCaptureName(const ForeignCapture& capture, bool big_endian);

}  // namespace pcapng_test
