// Channel, bus-mapping and date lines.
#include "parser/meta_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using scrivel::parser::Interface;
using scrivel::parser::LinkTypes;

// Short names for the two link types, so each expected Interface in the tables below fits on its
// line.
constexpr auto Can = LinkTypes::CanSocketCan;
constexpr auto Lin = LinkTypes::Lin;

// An empty expected marks a line the parser must refuse; otherwise the parsed value must compare
// equal to it.
struct InterfaceCase {
    const char* line;
    std::optional<Interface> expected;
};

// Works for any callable that takes a C string and returns a result that tests as a bool and has a
// value member that streams into a failure message. Because ASSERT_TRUE returns from this helper,
// a missing result skips every case after it.
template <class Parser>
void expect_interfaces(Parser parser, std::initializer_list<InterfaceCase> cases) {
    for (const InterfaceCase& c : cases) {
        // Tags each failure with its input line, since all cases run in one loop.
        SCOPED_TRACE(c.line);
        const auto result = parser(c.line);
        if (c.expected) {
            ASSERT_TRUE(result);
            EXPECT_EQ(result.value, *c.expected);
        } else {
            // The value is streamed so that an unexpected match shows what was read.
            EXPECT_FALSE(result) << result.value;
        }
    }
}

// The keywords ignore case but take exactly one space between them and before the number, and
// blanks around the colon are optional. Only the first word after the colon is the name (Seats
// comment gives Seats). LIN channels get an l prefix (lin kanal 1 gives l1), while CAN digits stay
// as written, leading zero included. UTF-8 bytes in the name pass through unchanged.
TEST(BusLine, NamesCanAndLinChannels) {
    expect_interfaces(scrivel::parser::bus_line, {
        {"CAN Kanal 2: Body", Interface{"Body", "2", Can}},
        {"lin kanal 1 :Door", Interface{"Door", "l1", Lin}},
        {"  LIN KANAL 12\t:\tSeats comment", Interface{"Seats", "l12", Lin}},
        {"CAN Kanal 1:X", Interface{"X", "1", Can}},
        {"CAN Kanal 1 : X", Interface{"X", "1", Can}},
        {"CAN Kanal 01: X", Interface{"X", "01", Can}},
        {"CAN Kanal 3: Motor\xC3\xB6l-\xE2\x82\xAC", Interface{"Motor\xC3\xB6l-\xE2\x82\xAC", "3", Can}},
        {"CAN Kanal1: X", std::nullopt},
        {"CAN  Kanal 1: X", std::nullopt},
        {"CAN\tKanal 1: X", std::nullopt},
        {"CAN Kanal 1:", std::nullopt},
        {"CAN Kanal 1:  ", std::nullopt},
        {"CAN Kanal x: X", std::nullopt},
        {"ETH Kanal 1: X", std::nullopt},
    });
}

// A name of 65535 bytes is the longest accepted, and one byte more is refused; a channel number of
// 65536 digits is refused too.
TEST(BusLine, NameMustFitTheInterfaceBlock) {
    const std::string longest(65535, 'n');
    const auto fits = scrivel::parser::bus_line("CAN Kanal 1: " + longest);
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits.value.name, longest);
    EXPECT_FALSE(scrivel::parser::bus_line("CAN Kanal 1: " + longest + "n"));
    EXPECT_FALSE(scrivel::parser::bus_line("CAN Kanal " + std::string(65536, '1') + ": X"));
}

// The keyword ignores case but must follow the two slashes directly. Bus and number need a blank
// between them, the sign must be = rather than a colon, and again only the first word is the name.
TEST(BusMapping, NamesCanAndLinChannels) {
    expect_interfaces(scrivel::parser::bus_mapping, {
        {"//BusMapping: CAN 1 = Powertrain", Interface{"Powertrain", "1", Can}},
        {"//busmapping:lin 2=Rear", Interface{"Rear", "l2", Lin}},
        {"  //BUSMAPPING:\tCan\t7 =Chassis rest", Interface{"Chassis", "7", Can}},
        {"//BusMapping: CAN1 = X", std::nullopt},
        {"//BusMapping: CANFD 1 = X", std::nullopt},
        {"//BusMapping: CAN 1 : X", std::nullopt},
        {"// BusMapping: CAN 1 = X", std::nullopt},
        {"//BusMapping: CAN 1 =", std::nullopt},
    });
}

// Results count microseconds from the Thu Jan 1 00:00:00 1970 row, which gives 0, so the second
// before it gives -1000000. With pm the same clock reading lies 43200000000 later
// (1569882281417000 against 1569839081417000), and 12:30 am falls half an hour after midnight.
// Month and weekday names may be German or English, in any case. Fractions are cut, not rounded,
// to microseconds (.123456789 gives 123456).
TEST(DateLine, GermanAndEnglishDates) {
    struct Case {
        const char* line;
        // None means date_line must not succeed on the line.
        std::optional<std::int64_t> microseconds;
    };
    const Case cases[] = {
        {"date Mon Sep 30 10:24:41.417 am 2019", 1569839081417000},
        {"date Mon Sep 30 10:24:41.417 pm 2019", 1569882281417000},
        {"date Mon Sep 30 10:24:41 2019", 1569839081000000},
        {"DATE MON SEP 30 22:24:41.417 2019", 1569882281417000},
        {"date Mon Sep 30 12:30:00 am 2019", 1569803400000000},
        {"date Mon Sep 30 12:30:00 pm 2019", 1569846600000000},
        {"date Tue Nov 14 10:13:20.000 PM 2023", 1700000000000000},
        {"date Mo Okt 7 08:05:09 2019", 1570435509000000},
        {"date Fr M\xC3\xA4r 1 12:00:00 2019", 1551441600000000},
        {"date FR M\xC3\x84R 1 12:00:00 2019", 1551441600000000},  // the capital umlaut is lowered too
        {"date Mi Mai 1 00:00:00 2019", 1556668800000000},
        {"date Di Dez 31 23:59:59 2019", 1577836799000000},
        {"date Sat Feb 29 00:00:00 2020", 1582934400000000},
        {"date Thu Jan 1 00:00:00 1970", 0},
        {"date Wed Dec 31 23:59:59 1969", -1000000},
        {"date Mon Jan 1 00:00:00 1", -62135596800000000},
        {"   date\tMon  Sep 30 10:24:41 2019  ", 1569839081000000},
        {"dateMon Sep 30 10:24:41 2019", 1569839081000000},
        {"date Mon\xC2\xA0Sep\xE3\x80\x80" "30 10:24:41 2019", 1569839081000000},  // Unicode white space
        {"date Mon Sep 30 10:24:41 pm 2019 extra words", 1569882281000000},
        {"date Mon Sep 030 10:24:41 2019", 1569839081000000},
        {"date Mon Sep 30 10:24:41.4 2019", 1569839081400000},
        // The fraction of the second counts, to the microsecond.
        {"date Sam Sep 30 15:06:13.191 2017", 1506783973191000},
        {"date Mon Sep 30 10:24:41.05 2019", 1569839081050000},
        {"date Mon Sep 30 10:24:41.123456789 2019", 1569839081123456},
        {"date Mon Sep 30 10:24:41.000001 am 2019", 1569839081000001},
        {"date Wed Dec 31 23:59:59.250 1969", -750000},
        {"date Mon Sept 30 10:24:41 2019", std::nullopt},  // not in the month table
        {"date Mon Sep 30", std::nullopt},
        {"date", std::nullopt},
        {"date Mon Sep xx 10:24:41 2019", std::nullopt},
        {"date Mon Sep 30 10:24:41 twenty", std::nullopt},
        {"date Mon Feb 29 10:00:00 2019", std::nullopt},  // no such day
        {"date Mon Sep 0 10:24:41 2019", std::nullopt},
        {"date Mon Sep 30 24:00:00 2019", std::nullopt},
        {"date Mon Sep 30 10:60:00 2019", std::nullopt},
        {"date Mon Sep 30 13:00:00 pm 2019", std::nullopt},  // the 12-hour clock
        {"date Mon Sep 30 10:24:41 xm 2019", std::nullopt},
        {"date Mon Sep 30 10:24:41.417 2019 x", std::nullopt},  // six words want a meridiem
        {"date Mon Sep 30 10:24:41. 2019", std::nullopt},
        {"date Mon Sep 30 10:24 2019", std::nullopt},
        {"date Mon Sep 30 10:24:41 10000", std::nullopt},
        {"date Mon Sep 4294967296 10:24:41 2019", std::nullopt},
        {"Begin Triggerblock Tue Nov 14 10:13:20.0 PM 2023", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto result = scrivel::parser::date_line(c.line);
        if (c.microseconds) {
            ASSERT_TRUE(result);
            EXPECT_EQ(result.value, *c.microseconds);
        } else {
            EXPECT_FALSE(result) << result.value;
        }
    }
}

// Case does not matter and blanks may be tabs. A number base of hex or dec after base is required,
// while the timestamps part is optional: a missing or unknown mode leaves the time mode empty
// instead of failing the line.
TEST(BaseLine, NumberBaseAndTimeMode) {
    using scrivel::parser::NumberBase;
    using scrivel::parser::TimeMode;
    using scrivel::parser::TraceFormat;
    struct Case {
        const char* line;
        std::optional<TraceFormat> expected;
    };
    const Case cases[] = {
        {"base hex  timestamps absolute", TraceFormat{NumberBase::hex, TimeMode::absolute}},
        {"base dec  timestamps relative", TraceFormat{NumberBase::dec, TimeMode::relative}},
        {"Base DEC Timestamps ABSOLUTE", TraceFormat{NumberBase::dec, TimeMode::absolute}},
        {"\tbase\thex\ttimestamps\trelative  ", TraceFormat{NumberBase::hex, TimeMode::relative}},
        {"base dec", TraceFormat{NumberBase::dec, std::nullopt}},
        {"base hex timestamps", TraceFormat{NumberBase::hex, std::nullopt}},
        {"base hex timestamps sometimes", TraceFormat{NumberBase::hex, std::nullopt}},
        {"base hex timestamps relatively", TraceFormat{NumberBase::hex, std::nullopt}},
        {"base oct", std::nullopt},
        {"base hexadecimal", std::nullopt},
        {"basehex", std::nullopt},
        {"base", std::nullopt},
        {"// base hex", std::nullopt},
        {"timestamps relative", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto result = scrivel::parser::base_line(c.line);
        if (c.expected) {
            ASSERT_TRUE(result);
            EXPECT_EQ(result.value, *c.expected);
        } else {
            EXPECT_FALSE(result) << result.value;
        }
    }
}

// The other tests check only whether a result exists. Here a line without the date keyword is a
// no_match, while one that has the keyword but an incomplete date is a failure.
TEST(DateLine, NoMatchWithoutKeywordAndFailureWithoutDate) {
    using scrivel::parser::Outcome;
    EXPECT_EQ(scrivel::parser::date_line("Start of measurement").outcome, Outcome::no_match);
    EXPECT_EQ(scrivel::parser::date_line("date Mon Sep").outcome, Outcome::failure);
}

}  // namespace
