// Converting in batches on threads of its own writes exactly what converting
// one object after the other writes: the same bytes, the same messages, the
// same stop at a failed write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "batch_converter.h"
#include "blf/CanFdMessage64.h"
#include "blf/CanMessage.h"
#include "blf/CanOverloadFrame.h"
#include "blf/EnvironmentVariable.h"
#include "blf/EthernetFrameEx.h"
#include "blf/LinMessage.h"
#include "metadata_objects.h"
#include "pcapng_exporter.h"
#include "pcapng_test_util.h"
#include "test_support.h"

using pcapng_exporter::PcapngExporter;
using strandel::batch_converter;
using test_support::TempDir;

namespace {

using Object = std::unique_ptr<blf::ObjectHeaderBase>;
using Objects = std::vector<Object>;
using MakeObjects = Objects (*)();

const std::string unknownUnit = "ERROR: The timestamp format is unknown (not 10us nor ns)!\n";

// The object sizes decide where batches are cut, as they do for objects read
// from a file.
template <class T>
Object sized(std::unique_ptr<T> object) {
    object->objectSize = object->calculateObjectSize();
    return object;
}

Object can(uint16_t channel, uint64_t timestamp, uint32_t unit = blf::ObjectHeader::TimestampNanoseconds) {
    auto m = std::make_unique<blf::CanMessage>();
    m->channel = channel;
    m->id = 0x100 + channel;
    m->dlc = 2;
    m->data = {0xAA, static_cast<uint8_t>(timestamp)};
    m->timestamp = timestamp;
    m->timestampFlags = unit;
    return sized(std::move(m));
}

Object canFd(uint8_t channel, uint64_t timestamp) {
    auto m = std::make_unique<blf::CanFdMessage64>();
    m->channel = channel;
    m->id = 0x7FF;
    m->dataLength = 64;
    m->data.assign(64, 0x5A);
    m->timestamp = timestamp;
    return sized(std::move(m));
}

Object lin(uint16_t channel, uint64_t timestamp) {
    auto m = std::make_unique<blf::LinMessage>();
    m->channel = channel;
    m->id = 0x21;
    m->data = {1, 2, 3, 4, 5, 6, 7, 8};
    m->timestamp = timestamp;
    m->timestampFlags = blf::ObjectHeader::TimestampTenMicroseconds;
    return sized(std::move(m));
}

Object ethernet(uint16_t channel, uint64_t timestamp, size_t bytes) {
    auto m = std::make_unique<blf::EthernetFrameEx>();
    m->channel = channel;
    m->hardwareChannel = 2;
    m->frameData.assign(bytes, static_cast<uint8_t>(timestamp));
    m->timestamp = timestamp;
    return sized(std::move(m));
}

// A database record naming CAN channel `channel`.
Object canRecord(uint32_t channel, const std::string& name) {
    return sized(metadata_objects::owned(metadata_objects::dbRecord(1, channel, "db;" + name)));
}

// Channel metadata in the middle of a long run of frames, off any batch
// boundary: the frames before it keep their names, those after take it.
Objects metadataInALongRun() {
    Objects objects;
    for (uint64_t i = 0; i < 3000; ++i) {
        if (i == 1234) objects.push_back(canRecord(1, "Powertrain"));
        objects.push_back(can(static_cast<uint16_t>(1 + i % 2), i * 1000));
    }
    return objects;
}

// Metadata between nearly every few frames, for ever new channels: each
// frame sees exactly the records before it.
Objects metadataThroughout() {
    Objects objects;
    for (uint64_t i = 0; i < 2000; ++i) {
        if (i % 7 == 3) objects.push_back(canRecord(static_cast<uint32_t>(i / 7 % 40), "Bus" + std::to_string(i)));
        objects.push_back(can(static_cast<uint16_t>(i % 40), i * 1000));
    }
    return objects;
}

// Every kind of packet, objects of unknown time unit among them (said in
// their place), objects that are not converted, and Ethernet frames large
// enough that batches are cut by bytes.
Objects mixed() {
    Objects objects;
    for (uint64_t i = 0; i < 3000; ++i) {
        const uint64_t t = i * 1000;
        switch (i % 9) {
        case 0: objects.push_back(can(1, t, 3)); break;
        case 1: objects.push_back(canFd(2, t)); break;
        case 2: objects.push_back(lin(3, t)); break;
        case 3: objects.push_back(ethernet(4, t, i % 2 ? 60 : 30000)); break;
        case 4: objects.push_back(std::make_unique<blf::CanOverloadFrame>()); break;
        default: objects.push_back(can(static_cast<uint16_t>(i % 5), t)); break;
        }
    }
    return objects;
}

// Messages before a stream buffer's worth of frames, and just behind it, so
// that they are encoded while the buffer is written.
Objects messagesAroundFrames() {
    Objects objects;
    for (uint64_t i = 0; i < 3; ++i) objects.push_back(can(1, i, 3));
    for (uint64_t i = 0; i < 5000; ++i) objects.push_back(can(1, i * 1000));
    for (uint64_t i = 0; i < 3; ++i) objects.push_back(can(1, i, 3));
    for (uint64_t i = 0; i < 20000; ++i) objects.push_back(can(1, i * 1000));
    return objects;
}

struct Conversion {
    std::string err;
    bool writeFailed = false;
    std::vector<uint8_t> output;
};

Conversion convert(const std::string& output, Objects objects, unsigned threads) {
    Conversion result;
    PcapngExporter exporter(output, "");
    testing::internal::CaptureStderr();
    try {
        batch_converter converter(exporter, 1718181015250000000, threads);
        for (Object& object : objects) converter.convert(std::move(object));
        converter.finish();
    } catch (const pcapng_exporter::write_error&) {
        result.writeFailed = true;
    }
    exporter.close();
    result.err = testing::internal::GetCapturedStderr();
    if (!result.writeFailed) result.output = test_support::readFile(output);
    return result;
}

// The interface name of each packet of metadataInALongRun: channel 1 is
// named from the record on, channel 2 never.
std::vector<std::string> namesInALongRun() {
    std::vector<std::string> names;
    for (uint64_t i = 0; i < 3000; ++i) names.push_back(i % 2 == 0 && i >= 1234 ? "Powertrain" : i % 2 ? "2" : "1");
    return names;
}

// Of metadataThroughout: a frame is named by the first record of its
// channel that came before it (the first matching mapping wins), else by
// its channel's default name.
std::vector<std::string> namesThroughout() {
    std::vector<std::string> names;
    for (uint64_t i = 0; i < 2000; ++i) {
        const uint32_t channel = static_cast<uint32_t>(i % 40);
        std::string name;
        for (uint64_t r = 3; r <= i && name.empty(); r += 7)
            if (r / 7 % 40 == channel) name = "Bus" + std::to_string(r);
        names.push_back(name.empty() ? pcapng_exporter::get_interface_name(channel) : name);
    }
    return names;
}

struct Case {
    const char* what;
    MakeObjects objects;
    size_t messages;
    std::vector<std::string> (*names)();  // of every packet in order; null: not looked at
};

const Case cases[] = {
    {"channel metadata in a long run", metadataInALongRun, 0, namesInALongRun},
    {"channel metadata throughout", metadataThroughout, 0, namesThroughout},
    {"every kind of object", mixed, 334, nullptr},
};

std::vector<std::string> interfaceNames(const std::string& path) {
    std::vector<std::string> names;
    for (const pcapng_test::Packet& packet : pcapng_test::readPackets(path)) names.push_back(packet.name);
    return names;
}

TEST(BatchConverter, WritesWhatConvertingObjectByObjectWrites) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const Conversion inOrder = convert(dir.file("in-order.pcapng"), c.objects(), 0);
        EXPECT_EQ(inOrder.err, [&] {
            std::string all;
            for (size_t i = 0; i < c.messages; ++i) all += unknownUnit;
            return all;
        }());
        for (unsigned threads : {1u, 3u}) {
            SCOPED_TRACE(threads);
            const std::string path = dir.file("batched.pcapng");
            const Conversion batched = convert(path, c.objects(), threads);
            EXPECT_FALSE(batched.writeFailed);
            EXPECT_EQ(batched.err, inOrder.err);
            EXPECT_TRUE(batched.output == inOrder.output);
            // Agreeing with the conversion in order is not enough: both
            // must name the frames after the metadata by it.
            if (c.names) {
                EXPECT_EQ(interfaceNames(path), c.names());
            }
        }
    }
}

// However slowly the packets are written, the objects waiting in the
// batches in flight stay within the bound, whatever their sizes.
TEST(BatchConverter, BytesInFlightStayWithinTheBound) {
    TempDir dir;
    PcapngExporter exporter(dir.file("out.pcapng"), "");
    batch_converter converter(exporter, 0, 3);
    uint64_t most = 0;
    for (uint64_t i = 0; i < 40; ++i) {
        // Variables of 3 MiB (not converted, but carried in batches) among
        // frames, and one larger than the bound.
        auto variable = std::make_unique<blf::EnvironmentVariable>();
        variable->data.assign(i == 20 ? 20 << 20 : 3 << 20, static_cast<uint8_t>(i));
        converter.convert(sized(std::move(variable)));
        converter.convert(can(1, i * 1000));
        most = std::max(most, converter.bytes_in_flight());
        EXPECT_LE(converter.bytes_in_flight(), batch_converter::max_bytes_in_flight);
    }
    EXPECT_GT(most, 0u);
    converter.finish();
    EXPECT_EQ(converter.bytes_in_flight(), 0u);
    EXPECT_EQ(exporter.close(), 0);
    EXPECT_EQ(pcapng_test::readPackets(dir.file("out.pcapng")).size(), 40u);
}

// The first packet that cannot be written stops the conversion: the
// messages of the objects before it are said, none after it.
TEST(BatchConverter, StopsAtTheFirstFailedWrite) {
    for (unsigned threads : {0u, 1u, 3u}) {
        SCOPED_TRACE(threads);
        const Conversion r = convert("/dev/full", messagesAroundFrames(), threads);
        EXPECT_TRUE(r.writeFailed);
        EXPECT_EQ(r.err, unknownUnit + unknownUnit + unknownUnit);
    }
}

}  // namespace
