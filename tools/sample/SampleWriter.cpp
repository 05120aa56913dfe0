/*
 * Generates a deterministic BLF sample: each object index is hashed into a value r whose bits
 * choose the frame type, channel jitter, identifier, DLC, flags and payload, so the same Options
 * always produce the same file. isCanFd spreads the CAN FD objects evenly among the classic ones.
 * writeFile applies the Options to a blf::File and then writes objects 0 to total-1 in index
 * order.
 */
#include "sample/SampleWriter.h"

#include <stdexcept>

#include "blf/CanFdMessage.h"
#include "blf/CanFdMessage64.h"
#include "blf/CanMessage.h"
#include "blf/CanMessage2.h"
#include "blf/File.h"

namespace sample {

namespace {

// A small deterministic mix of the index, good enough for varied payloads.
uint64_t mix(uint64_t x) {
    // Xor-shifts and multiplications by odd constants are each invertible, so distinct inputs give
    // distinct outputs; mix(0) is 0, which is why the index is offset by one.
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// Exactly canFdObjects of the total indices are chosen, evenly spaced: an index is chosen where
// floor((i+1)*f/t) steps up. With f = 1 and t = 4, only index 3 qualifies, because 4/4 = 1 exceeds
// 3/4 = 0.
bool isCanFd(uint64_t index, const Options& o) {
    const uint64_t total = totalObjects(o);
    if (total == 0 || o.canFdObjects == 0) return false;
    return (index + 1) * o.canFdObjects / total > index * o.canFdObjects / total;
}

// The low two bits choose the kind of identifier; bits from 8 upward give 29 bits for extended
// identifiers and 11 for standard ones.
uint32_t identifier(uint64_t r) {
    // Every fourth frame has an extended identifier (bit 31 set).
    return (r & 3) == 0 ? (0x80000000u | static_cast<uint32_t>(r >> 8 & 0x1FFFFFFF)) : static_cast<uint32_t>(r >> 8 & 0x7FF);
}

// CAN FD data length for each DLC from 0 to 15.
const uint8_t canFdLengths[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};

}  // namespace

uint64_t totalObjects(const Options& o) { return o.canObjects + o.canFdObjects; }

std::unique_ptr<blf::ObjectHeaderBase> makeObject(uint64_t index, const Options& o) {
    const uint64_t r = mix(index + 1);
    // Channels cycle from 1 to channels, and zero channels count as one.
    const uint16_t channel = static_cast<uint16_t>(1 + index % (o.channels ? o.channels : 1));
    // The jitter stays below 4096 ns, less than the 100000 ns step, so timestamps strictly
    // increase with the index.
    const uint64_t timestamp = index * 100000 + (r & 0xFFF);  // about 100 µs apart, in ns
    // Byte i is bits 24 to 31 of mix(r + i), so each byte is hashed separately.
    auto fill = [r](uint8_t* data, size_t n) {
        for (size_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(mix(r + i) >> 24);
    };

    if (isCanFd(index, o)) {
        // Bits 40 to 43 give a DLC from 0 to 15. Bit 4 chooses between the two CAN FD object
        // types, and bits 5, 6 and 7 set Tx, BRS and ESI.
        const uint8_t dlc = static_cast<uint8_t>(r >> 40 & 15);
        const uint8_t length = canFdLengths[dlc];
        if (r & 0x10) {
            auto m = std::make_unique<blf::CanFdMessage>();
            m->timestamp = timestamp;
            m->channel = channel;
            m->flags = (r & 0x20) ? blf::CanFlagTx : 0;
            m->dlc = dlc;
            m->id = identifier(r);
            m->fdFlags = static_cast<uint8_t>(blf::CanFdFlagEdl | ((r & 0x40) ? blf::CanFdFlagBrs : 0) |
                                              ((r & 0x80) ? blf::CanFdFlagEsi : 0));
            m->dataLength = length;
            fill(m->data.data(), length);
            return m;
        }
        auto m = std::make_unique<blf::CanFdMessage64>();
        m->timestamp = timestamp;
        // This type stores the channel in 8 bits.
        m->channel = static_cast<uint8_t>(channel);
        m->id = identifier(r);
        m->flags = blf::CanFd64FlagEdl | ((r & 0x40) ? blf::CanFd64FlagBrs : 0) | ((r & 0x80) ? blf::CanFd64FlagEsi : 0);
        m->data.resize(length);
        fill(m->data.data(), length);
        return m;
    }

    // Taking r >> 40 modulo 9 gives a classic DLC from 0 to 8.
    const uint8_t dlc = static_cast<uint8_t>((r >> 40) % 9);
    const uint8_t length = static_cast<uint8_t>(dlc > 8 ? 8 : dlc);
    // The remote flag is set when bits 8 to 13 are all zero, about one frame in 64.
    const uint8_t flags = static_cast<uint8_t>(((r & 0x20) ? blf::CanFlagTx : 0) | ((r & 0x3F00) == 0 ? blf::CanFlagRemote : 0));
    // Bit 16 chooses CanMessage2 with a data vector sized to the length; otherwise CanMessage
    // fills the first length bytes of its data.
    if (r & 0x10000) {
        auto m = std::make_unique<blf::CanMessage2>();
        m->timestamp = timestamp;
        m->channel = channel;
        m->flags = flags;
        m->dlc = dlc;
        m->id = identifier(r);
        m->data.resize(length);
        fill(m->data.data(), length);
        return m;
    }
    auto m = std::make_unique<blf::CanMessage>();
    m->timestamp = timestamp;
    m->channel = channel;
    m->flags = flags;
    m->dlc = dlc;
    m->id = identifier(r);
    fill(m->data.data(), length);
    return m;
}

void writeFile(const std::string& path, const Options& o) {
    blf::File file;
    // Compression, container size and start date are set before open.
    file.compressionLevel = o.compressionLevel;
    file.setDefaultLogContainerSize(o.containerSize);
    file.statistics.startDate = o.startDate;
    file.open(path, std::ios_base::out);
    if (!file.is_open()) throw std::runtime_error("Unable to create " + path);
    const uint64_t total = totalObjects(o);
    // release() hands the raw pointer to write, and the unique_ptr gives up ownership of it.
    for (uint64_t i = 0; i < total; ++i) file.write(makeObject(i, o).release());
    file.close();
}

}  // namespace sample
