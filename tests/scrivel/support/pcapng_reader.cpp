/*
 * Checks pcapng bytes strictly, one block per loop pass. Each block is framed by its leading type
 * and total length, and the trailing copy of the length must match. The body is then read through
 * a bounds-checked Cursor, and any deviation throws std::runtime_error. Interfaces are stored in
 * file order so that later packet blocks can refer to them by index. Every accepted block adds its
 * letter to Capture::blocks, whose first letter must be 'S'.
 */
#include "pcapng_reader.h"

#include <stdexcept>

namespace scrivel_test {

namespace {

// Reads little-endian values and byte runs from begin up to end of a vector it only references, so
// the vector must outlive the cursor; any read that would pass end throws.
class Cursor {
public:
    Cursor(const std::vector<std::uint8_t>& bytes, std::size_t begin, std::size_t end)
        : bytes_(bytes), pos_(begin), end_(end) {}

    std::uint8_t u8() {
        need(1);
        return bytes_[pos_++];
    }
    // The low byte is read in its own statement because the order in which operands of one
    // expression are evaluated is unspecified; this keeps the bytes in order.
    std::uint16_t u16() {
        const std::uint16_t low = u8();
        return static_cast<std::uint16_t>(low | u8() << 8);
    }
    std::uint32_t u32() {
        const std::uint32_t low = u16();
        return low | std::uint32_t{u16()} << 16;
    }
    std::vector<std::uint8_t> bytes(std::size_t n) {
        need(n);
        std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                      bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return out;
    }
    // Reads zero bytes until field_size reaches a multiple of 4: a 6-byte name is followed by 2
    // padding bytes, an 8-byte name by none.
    void zero_padding(std::size_t field_size) {
        while (field_size % 4 != 0) {
            if (u8() != 0) throw std::runtime_error("padding byte is not zero");
            ++field_size;
        }
    }
    // Callers require this to be 0 at the end of a body, which rejects any extra options.
    std::size_t left() const { return end_ - pos_; }

private:
    // Compares n with the bytes remaining rather than computing pos_ + n, so a huge n cannot wrap
    // around and pass the check.
    void need(std::size_t n) const {
        if (end_ - pos_ < n) throw std::runtime_error("block ends early");
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_;
    std::size_t end_;
};

void expect(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(what);
}

}  // namespace

Capture read_pcapng(const std::vector<std::uint8_t>& bytes) {
    Capture capture;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        // The total length is not yet known, so this cursor reaches to the end of the file;
        // reading type and length throws if fewer than 8 bytes remain.
        Cursor head(bytes, offset, bytes.size());
        const std::uint32_t type = head.u32();
        const std::uint32_t total = head.u32();
        // The length covers type, length and trailer, hence at least 12. It must also fit in the
        // bytes left; offset < size keeps that subtraction from underflowing.
        expect(total % 4 == 0 && total >= 12 && total <= bytes.size() - offset, "bad block total length");
        Cursor trailer(bytes, offset + total - 4, offset + total);
        expect(trailer.u32() == total, "trailing block length differs");
        // The body excludes the 8-byte head and the 4-byte trailer.
        Cursor body(bytes, offset + 8, offset + total - 4);

        if (type == 0x0A0D0D0A) {
            expect(offset == 0 && capture.blocks.empty(), "section header not first");
            // Byte-order magic, then version 1.0, then a section length of all ones read as two
            // 32-bit words, with no options after it.
            expect(body.u32() == 0x1A2B3C4D && body.u16() == 1 && body.u16() == 0, "bad section header");
            expect(body.u32() == 0xFFFFFFFF && body.u32() == 0xFFFFFFFF && body.left() == 0, "bad section length");
            capture.blocks += 'S';
        } else if (type == 1) {
            CapturedInterface interface;
            interface.link_type = body.u16();
            // A reserved zero, then a snap length of 0xFFFF0000.
            expect(body.u16() == 0 && body.u32() == 0xFFFF0000, "bad interface header");
            // if_name (code 2) must be the first and only option; nothing may follow it, not even
            // an end-of-options record.
            expect(body.u16() == 2, "interface without if_name");
            const std::uint16_t length = body.u16();
            const auto name = body.bytes(length);
            interface.name.assign(name.begin(), name.end());
            body.zero_padding(length);
            expect(body.left() == 0, "interface block has more options");
            capture.interfaces.push_back(interface);
            capture.blocks += 'I';
        } else if (type == 6) {
            CapturedPacket packet;
            packet.interface_id = body.u32();
            expect(packet.interface_id < capture.interfaces.size(), "packet names an unknown interface");
            const std::uint64_t high = body.u32();
            // The high word comes first and is widened to 64 bits before the shift, so the shift
            // does not overflow.
            packet.timestamp_us = high << 32 | body.u32();
            const std::uint32_t captured = body.u32();
            expect(body.u32() == captured, "original length differs from captured length");
            packet.data = body.bytes(captured);
            body.zero_padding(captured);
            // An epb_flags option header: code 2, length 4, then the 32-bit flags word.
            expect(body.u16() == 2 && body.u16() == 4, "packet without epb_flags");
            packet.flags = body.u32();
            expect(body.left() == 0, "packet block has more options");
            capture.packets.push_back(packet);
            capture.blocks += 'P';
        } else {
            throw std::runtime_error("unexpected block type " + std::to_string(type));
        }
        // This runs after every block, so a file that begins with an interface block fails here
        // even though that block parsed.
        expect(capture.blocks.front() == 'S', "no section header first");
        offset += total;
    }
    return capture;
}

}  // namespace scrivel_test
