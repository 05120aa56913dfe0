// The measurement start as epoch time in the host's zone, object times from
// it, and channel keys.
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

#include "encoder.h"
#include "time_base.h"

using namespace strandel;

namespace {

// Switches the process's time zone for one test and back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old, hadZone_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (hadZone_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved_;
    bool hadZone_ = false;
};

struct StartCase {
    const char* name;
    const char* zone;
    blf::CalendarTime date;  // year, month, day of week, day, hour, minute, second, milliseconds
    uint64_t expected;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartDate : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartDate, IsLocalTimeOfTheHostZone) {
    ZoneScope zone(GetParam().zone);
    EXPECT_EQ(calculate_startdate(GetParam().date), GetParam().expected);
}

constexpr uint64_t s = 1000000000;

INSTANTIATE_TEST_SUITE_P(
    Dates, StartDate,
    ::testing::Values(
        StartCase{"Utc", "UTC", {2020, 1, 3, 1, 0, 0, 0, 0}, 1577836800 * s},
        StartCase{"UtcMilliseconds", "UTC", {2020, 1, 3, 1, 0, 0, 0, 250}, 1577836800 * s + 250000000},
        StartCase{"MillisecondsBeyondASecond", "UTC", {2020, 1, 3, 1, 0, 0, 0, 1500}, 1577836801 * s + 500000000},
        StartCase{"UtcSummer", "UTC", {2024, 6, 3, 12, 8, 30, 15, 250}, 1718181015 * s + 250000000},
        // Winter in Berlin is UTC+1, summer UTC+2: a summer recording started
        // at 08:30 local time started at 06:30 UTC.
        StartCase{"BerlinWinter", "Europe/Berlin", {2020, 1, 3, 1, 0, 0, 0, 0}, 1577833200 * s},
        StartCase{"BerlinSummer", "Europe/Berlin", {2024, 6, 3, 12, 8, 30, 15, 250}, 1718173815 * s + 250000000},
        StartCase{"BerlinLastHourBeforeTheSwitch", "Europe/Berlin", {2024, 3, 0, 31, 1, 59, 59, 0}, 1711846799 * s},
        StartCase{"BerlinFirstHourAfterTheSwitch", "Europe/Berlin", {2024, 3, 0, 31, 3, 0, 0, 0}, 1711846800 * s},
        StartCase{"AllZero", "UTC", {}, 0},
        StartCase{"BeforeTheEpoch", "UTC", {1969, 12, 3, 31, 23, 59, 59, 0}, 0},
        StartCase{"BeforeTheEpochInTheZone", "Europe/Berlin", {1970, 1, 4, 1, 0, 30, 0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PacketTime, AddsTheObjectTimeInItsUnit) {
    ASSERT_EQ(timestamp_multiplier(blf::ObjectHeader::TimestampTenMicroseconds), 10000u);
    ASSERT_EQ(timestamp_multiplier(blf::ObjectHeader::TimestampNanoseconds), 1u);
    EXPECT_FALSE(timestamp_multiplier(0));
    EXPECT_FALSE(timestamp_multiplier(3));

    const uint64_t start = 1577836800 * s;
    EXPECT_EQ(packet_time(123, 10000, start), start + 1230000);
    EXPECT_EQ(packet_time(123, 1, start), start + 123);
    // Bit 63 of both parts is dropped, so the sum cannot overflow.
    EXPECT_EQ(packet_time(UINT64_MAX, 1, UINT64_MAX), 2 * 0x7FFFFFFFFFFFFFFFull);
    EXPECT_EQ(packet_time(0x8000000000000005ull, 1, start), start + 5);
    // The product wraps modulo 2^64 before the bit is dropped.
    EXPECT_EQ(packet_time(0x4000000000000001ull, 10000, 0), (0x4000000000000001ull * 10000) & 0x7FFFFFFFFFFFFFFFull);
}

TEST(ChannelKey, HardwareQualifiedKeyWrapsAt32Bits) {
    volatile uint32_t hardware = 65535, channel = 65535;  // computed at run time, under the sanitizers too
    EXPECT_EQ(hardware_channel_key(hardware, channel), 2258598239u);
    hardware = 1;
    channel = 2;
    EXPECT_EQ(hardware_channel_key(hardware, channel), 100002u);
    hardware = 0xFFFFFFFF;
    channel = 0xFFFFFFFF;
    EXPECT_EQ(hardware_channel_key(hardware, channel), static_cast<uint32_t>(0xFFFFFFFFull * 100000 + 0xFFFFFFFFull));
}

}  // namespace
