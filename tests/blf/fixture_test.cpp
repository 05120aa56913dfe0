// BLF files written by an independent tool, read object for object against
// the frame lists beside them.

#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "blf/CanErrorFrameExt.h"
#include "blf/CanFdMessage.h"
#include "blf/CanMessage.h"
#include "blf/File.h"
#include "test_support.h"

using namespace blf;

namespace {

// Converts the file's start date to nanoseconds since the Unix epoch. timegm reads the fields as
// UTC, and each millisecond adds 1000000 ns, so 250 ms adds 250000000.
uint64_t startNanoseconds(const CalendarTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    return static_cast<uint64_t>(timegm(&tm)) * 1000000000ull + t.milliseconds * 1000000ull;
}

std::string hexOf(const uint8_t* data, size_t n) { return test_support::toHex(data, n); }

class IndependentBlf : public ::testing::TestWithParam<const char*> {};

TEST_P(IndependentBlf, EveryFrameMatchesTheSidecar) {
    const std::string dir = test_support::fixturesDir();
    // Without a fixtures directory the test is skipped rather than failed.
    if (dir.empty()) GTEST_SKIP() << "no fixtures directory beside the repository";
    const std::string path = dir + "/" + GetParam();
    std::ifstream sidecarFile(path + ".json");
    ASSERT_TRUE(sidecarFile);
    const nlohmann::json sidecar = nlohmann::json::parse(sidecarFile);
    const auto& frames = sidecar.at("frames");

    File file;
    file.open(path, std::ios_base::in);
    ASSERT_TRUE(file.is_open());
    // The sidecar's start_ns must equal the header's start date read as UTC.
    const uint64_t start = startNanoseconds(file.statistics.startDate);
    EXPECT_EQ(start, sidecar.at("meta").at("start_ns").get<uint64_t>());

    size_t i = 0;
    while (ObjectHeaderBase* object = file.read()) {
        std::unique_ptr<ObjectHeaderBase> owned(object);
        ASSERT_LT(i, frames.size());
        const auto& f = frames[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_EQ(static_cast<uint32_t>(object->objectType), f.at("blf_type").get<uint32_t>());
        const auto& header = dynamic_cast<const ObjectHeader&>(*object);
        ASSERT_EQ(header.timestampFlags, ObjectHeader::TimestampNanoseconds);
        // Object timestamps are nanoseconds relative to the start, so start plus timestamp gives
        // the sidecar's absolute t_ns.
        EXPECT_EQ(start + header.timestamp, f.at("t_ns").get<uint64_t>());
        // A null direction becomes the empty string; only the CAN and CAN FD branches compare it.
        const std::string dir = f.at("dir").is_null() ? "" : f.at("dir").get<std::string>();
        const size_t len = f.at("len").get<size_t>();

        if (auto* m = dynamic_cast<CanMessage*>(object)) {
            EXPECT_EQ(m->channel, f.at("channel").get<int>());
            // The low 29 bits hold the identifier, and bit 31 marks an extended one.
            EXPECT_EQ(m->id & 0x1FFFFFFF, f.at("id").get<uint32_t>());
            EXPECT_EQ((m->id & 0x80000000) != 0, f.at("ext").get<bool>());
            EXPECT_EQ((m->flags & CanFlagRemote) != 0, f.at("rtr").get<bool>());
            EXPECT_EQ(m->flags & CanFlagTx ? "tx" : "rx", dir);
            EXPECT_EQ(m->dlc, f.at("dlc").get<int>());
            // Remote frames carry no data, so bytes are compared only for data frames, over the
            // sidecar's len.
            if (!f.at("rtr").get<bool>()) {
                EXPECT_EQ(hexOf(m->data.data(), len), f.at("data").get<std::string>());
            }
        } else if (auto* fd = dynamic_cast<CanFdMessage*>(object)) {
            EXPECT_EQ(fd->objectSize, 116u);  // this writer leaves out the last reserved word
            EXPECT_EQ(fd->channel, f.at("channel").get<int>());
            EXPECT_EQ(fd->id & 0x1FFFFFFF, f.at("id").get<uint32_t>());
            EXPECT_EQ((fd->id & 0x80000000) != 0, f.at("ext").get<bool>());
            // Every CAN FD frame in these fixtures must have EDL set; BRS and ESI must follow the
            // sidecar.
            EXPECT_TRUE(fd->fdFlags & CanFdFlagEdl);
            EXPECT_EQ((fd->fdFlags & CanFdFlagBrs) != 0, f.at("brs").get<bool>());
            EXPECT_EQ((fd->fdFlags & CanFdFlagEsi) != 0, f.at("esi").get<bool>());
            EXPECT_EQ(fd->flags & CanFlagTx ? "tx" : "rx", dir);
            EXPECT_EQ(fd->dlc, f.at("dlc").get<int>());
            EXPECT_EQ(fd->dataLength, len);
            EXPECT_EQ(hexOf(fd->data.data(), len), f.at("data").get<std::string>());
        } else if (auto* e = dynamic_cast<CanErrorFrameExt*>(object)) {
            EXPECT_TRUE(f.at("err").get<bool>());
            EXPECT_EQ(e->channel, f.at("channel").get<int>());
        } else {
            ADD_FAILURE() << "unexpected object type " << static_cast<uint32_t>(object->objectType);
        }
        ++i;
    }
    EXPECT_EQ(i, frames.size());
    // The header's object count must equal the number of frames in the sidecar.
    EXPECT_EQ(file.statistics.objectCount, frames.size());
}

INSTANTIATE_TEST_SUITE_P(Files, IndependentBlf, ::testing::Values("can-fd-mixed.blf", "can-stored.blf"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
