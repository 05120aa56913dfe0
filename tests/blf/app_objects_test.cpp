// The application text, variable and marker classes: every class read from a
// patterned block and written back gives the same bytes, with its fields at
// their documented offsets, and what a round trip cannot show on its own.

#include <gtest/gtest.h>

#include "blf/AppTrigger.h"
#include "blf/DataLostBegin.h"
#include "blf/DataLostEnd.h"
#include "blf/DriverOverrun.h"
#include "blf/RealtimeClock.h"
#include "blf/WaterMarkEvent.h"
#include "blf_bytes.h"
#include "roundtrip.h"

using namespace blf;
using namespace blf_test;

namespace {

std::vector<RoundTripCase> cases() {
    return {
        {"AppTrigger", 5, 56, 32, {},
         {field<AppTrigger>(32, 8, [](auto& o) { return o.reserved1; }),
          field<AppTrigger>(40, 8, [](auto& o) { return o.reserved2; }),
          field<AppTrigger>(48, 2, [](auto& o) { return o.reserved3; }),
          field<AppTrigger>(50, 2, [](auto& o) { return o.reserved4; }),
          field<AppTrigger>(52, 4, [](auto& o) { return o.reserved5; })},
         0},
        {"RealtimeClock", 51, 48, 32, {},
         {field<RealtimeClock>(32, 8, [](auto& o) { return o.reserved1; }),
          field<RealtimeClock>(40, 8, [](auto& o) { return o.reserved2; })},
         0},
        {"DriverOverrun", 91, 40, 32, {},
         {field<DriverOverrun>(32, 4, [](auto& o) { return o.reserved1; }),
          field<DriverOverrun>(36, 2, [](auto& o) { return o.reserved2; }),
          field<DriverOverrun>(38, 2, [](auto& o) { return o.reserved3; })},
         0},
        {"DataLostBegin", 125, 36, 32, {},
         {field<DataLostBegin>(32, 4, [](auto& o) { return o.reserved; })},
         0},
        {"DataLostEnd", 126, 48, 32, {},
         {field<DataLostEnd>(32, 4, [](auto& o) { return o.reserved1; }),
          field<DataLostEnd>(36, 8, [](auto& o) { return o.reserved2; }),
          field<DataLostEnd>(44, 4, [](auto& o) { return o.reserved3; })},
         0},
        {"WaterMarkEvent", 127, 40, 32, {},
         {field<WaterMarkEvent>(32, 4, [](auto& o) { return o.reserved1; }),
          field<WaterMarkEvent>(36, 4, [](auto& o) { return o.reserved2; })},
         0},
    };
}

class AppRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(AppRoundTrip, ReadThenWriteIsByteIdentical) { checkRoundTrip(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Classes, AppRoundTrip, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return roundTripName(info.param); });

}  // namespace
