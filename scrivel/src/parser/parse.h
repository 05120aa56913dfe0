// A small parser-combinator facility for one line of text.
//
// A parser is any callable that takes the text still to be read and returns a
// Parsed<T>: either a match (the text after what it consumed and a value), a
// recoverable no-match (the caller may try something else at the same place),
// or a failure (the text can be no line of the kind being read at all).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace scrivel::parser {

enum class Outcome : std::uint8_t { matched, no_match, failure };

template <class T>
struct Parsed {
    Outcome outcome = Outcome::no_match;
    std::string_view rest;
    T value{};

    explicit operator bool() const { return outcome == Outcome::matched; }
};

// The value of parsers that only consume text.
struct Unit {};

template <class T>
Parsed<T> matched(std::string_view rest, T value) {
    return {Outcome::matched, rest, std::move(value)};
}

template <class T>
Parsed<T> no_match() {
    return {Outcome::no_match, {}, T{}};
}

template <class T>
Parsed<T> failure() {
    return {Outcome::failure, {}, T{}};
}

template <class Parser>
using ValueOf = decltype(std::declval<const Parser&>()(std::string_view{}).value);

// Runs parsers one after another over a line, each on the text the previous
// one left. Once an item does not match, every later item is skipped and the
// sequence keeps the first item's outcome. Its steps are always inlined: every
// line of a trace runs through chains of them, which then compile into one
// straight function per line kind.
class Sequence {
public:
    explicit Sequence(std::string_view text) : rest_(text) {}

    // The next item; its value, or a default value once the sequence has stopped.
    template <class Parser>
    [[gnu::always_inline]] ValueOf<Parser> take(const Parser& parser) {
        if (outcome_ != Outcome::matched) return {};
        auto result = parser(rest_);
        outcome_ = result.outcome;
        if (result) rest_ = result.rest;
        return std::move(result.value);
    }

    // An optional item: a no-match leaves the position where it was and the
    // sequence goes on; a failure still stops it.
    template <class Parser>
    [[gnu::always_inline]] std::optional<ValueOf<Parser>> maybe(const Parser& parser) {
        if (outcome_ != Outcome::matched) return std::nullopt;
        auto result = parser(rest_);
        if (result.outcome == Outcome::failure) outcome_ = Outcome::failure;
        if (!result) return std::nullopt;
        rest_ = result.rest;
        return std::move(result.value);
    }

    // Ends the sequence with a value of its own choosing, or passes on why it stopped.
    template <class T>
    Parsed<T> finish(T value) const {
        if (outcome_ != Outcome::matched) return {outcome_, {}, T{}};
        return matched(rest_, std::move(value));
    }

    // Stops the sequence as a no-match, for values that parse but cannot be used.
    void reject() {
        if (outcome_ == Outcome::matched) outcome_ = Outcome::no_match;
    }

    bool ok() const { return outcome_ == Outcome::matched; }
    Outcome outcome() const { return outcome_; }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
    Outcome outcome_ = Outcome::matched;
};

// Alternative: the first parser that does not give a no-match decides.
template <class First, class Second>
auto first_of(First first, Second second) {
    return [first, second](std::string_view text) {
        auto result = first(text);
        if (result.outcome != Outcome::no_match) return result;
        return second(text);
    };
}

}  // namespace scrivel::parser
