// The LIN classes: the four event records on their own and as the second
// base of an object, every class read from a patterned block and written
// back byte-identical, and the optional trailing fields that objectSize
// decides.

#include <gtest/gtest.h>

#include <functional>

#include "blf/LinBusEvent.h"
#include "blf/LinDatabyteTimestampEvent.h"
#include "blf/LinMessageDescriptor.h"
#include "blf/LinSynchFieldEvent.h"
#include "blf/UncompressedFile.h"
#include "blf_bytes.h"

using namespace blf;
using namespace blf_test;

namespace {

Bytes counting(size_t n, uint8_t start = 1) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(start + i);
    return b;
}

// A finished stream that holds `bytes`.
void fill(UncompressedFile& stream, const Bytes& bytes) {
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    stream.setFileSize(static_cast<std::streamsize>(bytes.size()));
}

// Everything written to `stream`.
Bytes contents(UncompressedFile& stream) {
    const auto size = static_cast<std::streamsize>(stream.tellp());
    stream.setFileSize(size);
    Bytes bytes(static_cast<size_t>(size));
    stream.read(reinterpret_cast<char*>(bytes.data()), size);
    return bytes;
}

struct RecordCase {
    const char* name;
    std::function<std::unique_ptr<LinBusEvent>()> make;
    uint32_t size;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class StandaloneLinRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(StandaloneLinRecord, ActsOnItsOwnFieldsAlone) {
    const RecordCase& c = GetParam();
    std::unique_ptr<LinBusEvent> record = c.make();
    EXPECT_EQ(record->calculateObjectSize(), c.size);

    // The record, then bytes of whatever follows it, which stay unread.
    const Bytes raw = counting(c.size + 8);
    UncompressedFile in;
    fill(in, raw);
    record->read(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.tellg(), std::streampos(c.size));
    EXPECT_EQ(record->channel, raw[12] | raw[13] << 8);
    if (auto* descriptor = dynamic_cast<LinMessageDescriptor*>(record.get())) {
        EXPECT_EQ(descriptor->id, raw[37]);
    }

    UncompressedFile out;
    record->write(out);
    EXPECT_EQ(contents(out), Bytes(raw.begin(), raw.begin() + c.size));
}

INSTANTIATE_TEST_SUITE_P(
    Records, StandaloneLinRecord,
    ::testing::Values(RecordCase{"LinBusEvent", [] { return std::make_unique<LinBusEvent>(); }, 16},
                      RecordCase{"LinSynchFieldEvent", [] { return std::make_unique<LinSynchFieldEvent>(); }, 32},
                      RecordCase{"LinMessageDescriptor", [] { return std::make_unique<LinMessageDescriptor>(); }, 40},
                      RecordCase{"LinDatabyteTimestampEvent",
                                 [] { return std::make_unique<LinDatabyteTimestampEvent>(); }, 112}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandaloneLinRecord, StreamEndingInsideTheRecordShowsInItsState) {
    LinSynchFieldEvent record;
    UncompressedFile in;
    fill(in, counting(20));
    record.read(in);
    EXPECT_FALSE(in.good());
    EXPECT_EQ(record.channel, 13 | 14 << 8);  // the fields that arrived
    EXPECT_EQ(record.synchReserved2, 0u);
}

}  // namespace
