/*
 * Parses a date and time by walking the format. Literal characters must match the text one for
 * one, and each directive fills one field of Fields from the text. Only once both format and text
 * are consumed are the fields checked for a real date and turned into a CivilTime. The epoch
 * functions count days in 400-year eras and scale them to seconds and microseconds.
 */
#include "date_time.h"

#include "text.h"

namespace scrivel::date_time {

namespace {

// Up to max_digits decimal digits at the front of text, consumed.
std::optional<unsigned> number(std::string_view& text, std::size_t max_digits) {
    std::size_t n = 0;
    unsigned value = 0;
    // At most nine digits are read, so value stays below one billion.
    while (n < text.size() && n < max_digits && text::is_digit(text[n])) {
        value = value * 10 + static_cast<unsigned>(text[n] - '0');
        ++n;
    }
    if (n == 0) return std::nullopt;
    text.remove_prefix(n);
    return value;
}

// 1900 is not a leap year; 2000 is.
bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

unsigned days_in_month(int year, unsigned month) {
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12; parse checks that range before it calls this.
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

// What the directives have read; a field stays empty until its directive is met.
struct Fields {
    std::optional<unsigned> year, month, day, hour24, hour12, minute, second;
    unsigned microsecond = 0;
    std::optional<bool> afternoon;
};

bool read_directive(std::string_view& format, std::string_view& text, Fields& f) {
    const auto directive = [&](std::string_view d) {
        if (format.substr(0, d.size()) != d) return false;
        format.remove_prefix(d.size());
        return true;
    };
    // Each number directive succeeds only when at least one digit follows.
    if (directive("%e")) return bool(f.day = number(text, 2));
    if (directive("%m")) return bool(f.month = number(text, 2));
    if (directive("%Y")) return bool(f.year = number(text, 4));
    if (directive("%H")) return bool(f.hour24 = number(text, 2));
    if (directive("%l")) return bool(f.hour12 = number(text, 2));
    if (directive("%M")) return bool(f.minute = number(text, 2));
    if (directive("%S")) return bool(f.second = number(text, 2));
    if (directive("%.3f")) {
        if (text.empty() || text.front() != '.') return false;
        text.remove_prefix(1);
        const std::size_t before = text.size();
        const auto fraction = number(text, 9);
        if (!fraction) return false;
        // The digits read, scaled to nine places and then cut to six.
        unsigned nanoseconds = *fraction;
        // ".5" reads 5 with one place, which is scaled to 500000000 nanoseconds and gives 500000
        // microseconds; ".123456789" gives 123456.
        for (std::size_t places = before - text.size(); places < 9; ++places) nanoseconds *= 10;
        f.microsecond = nanoseconds / 1000;
        return true;
    }
    if (directive("%P")) {
        if (text::starts_with_ignoring_case(text, "am")) {
            f.afternoon = false;
        } else if (text::starts_with_ignoring_case(text, "pm")) {
            f.afternoon = true;
        } else {
            return false;
        }
        text.remove_prefix(2);
        return true;
    }
    if (directive("%%")) {
        if (text.empty() || text.front() != '%') return false;
        text.remove_prefix(1);
        return true;
    }
    return false;  // a directive this parser does not know
}

// The hour on the 24-hour clock; a 12-hour clock needs its meridiem.
std::optional<unsigned> hour_of_day(const Fields& f) {
    // A 24-hour value wins over a 12-hour one, and no hour directive means midnight; 12 am gives
    // 0, 12 pm gives 12, and 1 pm gives 13.
    if (f.hour24) return *f.hour24 <= 23 ? f.hour24 : std::nullopt;
    if (!f.hour12) return 0u;
    if (!f.afternoon || *f.hour12 < 1 || *f.hour12 > 12) return std::nullopt;
    return *f.hour12 % 12 + (*f.afternoon ? 12 : 0);
}

}  // namespace

std::optional<CivilTime> parse(std::string_view text, std::string_view format) {
    Fields f;
    while (!format.empty()) {
        if (format.front() == '%') {
            if (!read_directive(format, text, f)) return std::nullopt;
        } else {
            if (text.empty() || text.front() != format.front()) return std::nullopt;
            text.remove_prefix(1);
            format.remove_prefix(1);
        }
    }
    // Text left over after the format, or a missing year, month or day, fails the parse.
    if (!text.empty() || !f.year || !f.month || !f.day) return std::nullopt;

    const auto hour = hour_of_day(f);
    const unsigned minute = f.minute.value_or(0);
    const unsigned second = f.second.value_or(0);
    const int year = static_cast<int>(*f.year);
    if (*f.month < 1 || *f.month > 12 || *f.day < 1 || *f.day > days_in_month(year, *f.month)) return std::nullopt;
    if (!hour || minute > 59 || second > 59) return std::nullopt;
    return CivilTime{year, *f.month, *f.day, *hour, minute, second, f.microsecond};
}

std::int64_t days_since_epoch(int year, unsigned month, unsigned day) {
    // Counted in 400-year eras from 0000-03-01, so that the leap day ends a year.
    const std::int64_t m = month;
    const std::int64_t y = static_cast<std::int64_t>(year) - (m <= 2 ? 1 : 0);
    // Floor division, so year 0 in January or February, where y is -1, falls in era -1.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t year_of_era = y - era * 400;
    const std::int64_t day_of_year = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + std::int64_t{day} - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // For 1970-01-01, y is 1969, era 4, year_of_era 369, day_of_year 306 and day_of_era 135080; 4
    // * 146097 + 135080 is 719468, so the result is 0.
    return era * 146097 + day_of_era - 719468;
}

std::int64_t seconds_since_epoch(const CivilTime& t) {
    return days_since_epoch(t.year, t.month, t.day) * 86400 + std::int64_t{t.hour} * 3600 +
           std::int64_t{t.minute} * 60 + std::int64_t{t.second};
}

std::int64_t microseconds_since_epoch(const CivilTime& t) {
    // Year 9999 comes to about 2.5e17 microseconds, well inside int64.
    return seconds_since_epoch(t) * 1000000 + std::int64_t{t.microsecond};
}

}  // namespace scrivel::date_time
