/*
 * Reads the header lines of a trace: the two spellings of a channel line become an Interface with
 * bus key and link type, the date line becomes microseconds since the epoch, and the base line
 * gives the number base and, when stated, the time mode. Each parser reads through a Sequence and
 * returns a Parsed value whose outcome the caller checks.
 */
#include "meta_lines.h"

#include "date_time.h"
#include "encodings.h"
#include "primitives.h"
#include "unicode.h"

#include <string>
#include <utility>
#include <vector>

namespace scrivel::parser {

namespace {

// The interface of a channel or bus-mapping line, from the words it matched.
Parsed<Interface> interface_of(const Sequence& s, std::string_view bus_word, std::string_view channel,
                               std::string_view name) {
    // A failed match is passed on before anything is built from the matched words.
    if (!s.ok()) return s.finish(Interface{});
    const bool lin = text::starts_with_ignoring_case(bus_word, "lin");
    // "LIN Kanal 2" gives key "l2", the same key a LIN frame line's "L2" lowers to; CAN channels
    // keep the bare digits.
    const std::string key_text = lin ? "l" + std::string(channel) : std::string(channel);
    Interface interface{std::string(name), {}, lin ? LinkTypes::Lin : LinkTypes::CanSocketCan};
    // A key or a name longer than 0xFFFF bytes makes the line a no-match.
    if (!assign_bus_key(interface.id, key_text) || name.size() > max_name_size) return no_match<Interface>();
    return s.finish(std::move(interface));
}

// Lowercase month names in several languages; 0 for any other word.
unsigned month_number(std::string_view word) {
    static constexpr std::pair<std::string_view, unsigned> months[] = {
        {"jan", 1}, {"feb", 2}, {"mar", 3}, {"m\xC3\xA4r", 3}, {"apr", 4}, {"mai", 5}, {"may", 5},
        {"jun", 6}, {"jul", 7}, {"aug", 8}, {"sep", 9}, {"okt", 10}, {"oct", 10}, {"nov", 11},
        {"dez", 12}, {"dec", 12},
    };
    for (const auto& [name, number] : months) {
        if (word == name) return number;
    }
    return 0;
}

// A whole word read as an unsigned decimal number of 32 bits.
std::optional<std::uint32_t> decimal_word(std::string_view word) {
    const auto number = dec_u32(word);
    // Text left behind the digits makes the word no number.
    if (!number || !number.rest.empty()) return std::nullopt;
    return number.value;
}

}  // namespace

Parsed<Interface> bus_line(std::string_view line) {
    Sequence s(line);
    s.take(blanks);
    const std::string_view bus_word = s.take(first_of(keyword("LIN Kanal"), keyword("CAN Kanal")));
    s.take(blanks1);
    const std::string_view channel = s.take(digits);
    s.take(blanks);
    s.take(exact(':'));
    s.take(blanks);
    const std::string_view name = s.take(non_blanks);
    return interface_of(s, bus_word, channel, name);
}

Parsed<Interface> bus_mapping(std::string_view line) {
    Sequence s(line);
    s.take(blanks);
    s.take(keyword("//BusMapping:"));
    s.take(blanks);
    const std::string_view bus_word = s.take(first_of(keyword("LIN"), keyword("CAN")));
    s.take(blanks1);
    const std::string_view channel = s.take(digits);
    s.take(blanks);
    s.take(exact('='));
    s.take(blanks);
    const std::string_view name = s.take(non_blanks);
    return interface_of(s, bus_word, channel, name);
}

Parsed<std::int64_t> date_line(std::string_view line) {
    Sequence s(line);
    s.take(blanks);
    s.take(keyword("date"));
    s.take(blanks);
    if (!s.ok()) return s.finish(std::int64_t{0});

    // Lowering first lets the month table match words written in any case.
    const std::string lowered = text::to_lower_unicode(s.rest());
    const std::vector<std::string_view> words = text::split_words(lowered);
    // The words are weekday, month, day, time, then the year or an am/pm word and the year; fewer
    // than five cannot hold them.
    if (words.size() < 5) return failure<std::int64_t>();

    // words[0], the day of the week, says nothing the date does not.
    const auto day = decimal_word(words[2]);
    const unsigned month = month_number(words[1]);
    const std::string_view time = words[3];
    // A sixth word puts am/pm before the year, moving the year from index 4 to 5 and switching the
    // format to 12-hour fields.
    const bool twelve_hour = words.size() >= 6;
    const auto year = decimal_word(words[twelve_hour ? 5 : 4]);
    if (!day || !year) return failure<std::int64_t>();

    // Rebuilt as plain numbers, one format string serves every language of month name.
    std::string date_text = std::to_string(*day) + ' ' + std::to_string(month) + ' ' + std::to_string(*year) +
                            ' ' + std::string(time);
    std::string format = twelve_hour ? "%e %m %Y %l:%M:%S" : "%e %m %Y %H:%M:%S";
    // "hh:mm:ss" is eight characters; anything longer carries fractional seconds.
    if (time.size() > 8) format += "%.3f";
    if (twelve_hour) {
        date_text += ' ' + std::string(words[4]);
        format += " %P";
    }

    const auto parsed = date_time::parse(date_text, format);
    if (!parsed) return failure<std::int64_t>();
    return matched(std::string_view{}, date_time::microseconds_since_epoch(*parsed));
}

Parsed<TraceFormat> base_line(std::string_view line) {
    Sequence s(line);
    s.take(blanks);
    s.take(word("base"));
    s.take(blanks1);
    const std::string_view base = s.take(first_of(word("hex"), word("dec")));
    if (!s.ok()) return s.finish(TraceFormat{});
    TraceFormat format;
    format.base = text::starts_with_ignoring_case(base, "hex") ? NumberBase::hex : NumberBase::dec;

    // The time mode, when the same line states it.
    Sequence mode(s.rest());
    // A separate Sequence lets a line without the time mode still match on the base alone, keeping
    // the default timestamps and the rest after the base word.
    mode.take(blanks1);
    mode.take(word("timestamps"));
    mode.take(blanks1);
    const std::string_view timestamps = mode.take(first_of(word("absolute"), word("relative")));
    if (mode.ok()) {
        format.timestamps = text::starts_with_ignoring_case(timestamps, "absolute") ? TimeMode::absolute
                                                                                     : TimeMode::relative;
        return matched(mode.rest(), format);
    }
    return s.finish(format);
}

}  // namespace scrivel::parser
