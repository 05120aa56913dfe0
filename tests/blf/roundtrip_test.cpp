// Every family's patterned cases: each class read from its block and written
// back gives the same bytes, with its fields at their documented offsets.

#include <gtest/gtest.h>

#include "roundtrip.h"

using namespace blf_test;

namespace {

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, ReadThenWriteIsByteIdentical) { checkRoundTrip(GetParam()); }

// GoogleTest takes the cases when it sets up its tests, after every family's
// table has registered itself during static initialisation.
INSTANTIATE_TEST_SUITE_P(Classes, RoundTrip, ::testing::ValuesIn(allRoundTripCases()),
                         [](const auto& info) { return roundTripName(info.param); });

}  // namespace
