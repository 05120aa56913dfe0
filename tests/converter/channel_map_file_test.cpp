// The JSON channel-map file: accepted forms and every kind of fault.
#include <gtest/gtest.h>

#include "channel_map_file.h"
#include "test_support.h"

using namespace pcapng_exporter;
using nlohmann::json;
using test_support::TempDir;

namespace {

// The text is read back while the TempDir is still in scope, so the file exists when
// read_mapping_file opens it.
mapping_list readText(const std::string& text) {
    TempDir dir;
    const std::string path = dir.file("map.json");
    test_support::writeFile(path, text);
    return read_mapping_file(path);
}

// A version-1 map holding a single mapping whose "when" is the given JSON and whose "change" is
// empty.
std::string withWhen(const std::string& when) {
    return R"({"version": 1, "mappings": [{"when": )" + when + R"(, "change": {}}]})";
}

// chl_id is the key expected after reading; nullopt means "when" names no channel key at all.
struct KeyCase {
    const char* name;
    const char* when;
    std::optional<uint32_t> chl_id;
};

// Lets gtest print a case by its name alone.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ChannelKey : public ::testing::TestWithParam<KeyCase> {};

// Every accepted form of a channel key ends up as the same unsigned 32-bit value in the mapping's
// "when".
TEST_P(ChannelKey, ConvertsToThirtyTwoBits) {
    const mapping_list list = readText(withWhen(GetParam().when));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].when.chl_id, GetParam().chl_id);
}

// Going by these cases, strings take a decimal, 0x/0X hexadecimal or leading-zero octal form, with
// an optional leading blank or plus sign; numbers must be whole, even when written with a fraction
// or exponent; true and false read as 1 and 0; and an absent key stays unset.
INSTANTIATE_TEST_SUITE_P(Forms, ChannelKey,
                         ::testing::Values(KeyCase{"Number", R"({"chl_id": 26})", 26u},
                                           KeyCase{"DecimalString", R"({"chl_id": "26"})", 26u},
                                           KeyCase{"HexString", R"({"chl_id": "0x1A"})", 26u},
                                           KeyCase{"UpperHexString", R"({"chl_id": "0X1a"})", 26u},
                                           KeyCase{"OctalString", R"({"chl_id": "032"})", 26u},
                                           KeyCase{"ZeroString", R"({"chl_id": "0"})", 0u},
                                           KeyCase{"LeadingBlank", R"({"chl_id": " 26"})", 26u},
                                           KeyCase{"PlusSign", R"({"chl_id": "+26"})", 26u},
                                           KeyCase{"LargestString", R"({"chl_id": "0xFFFFFFFF"})", 4294967295u},
                                           KeyCase{"ZeroNumber", R"({"chl_id": 0})", 0u},
                                           KeyCase{"NegativeZero", R"({"chl_id": -0})", 0u},
                                           KeyCase{"LargestNumber", R"({"chl_id": 4294967295})", 4294967295u},
                                           KeyCase{"WholeFraction", R"({"chl_id": 26.0})", 26u},
                                           KeyCase{"WholeExponent", R"({"chl_id": 2.6e1})", 26u},
                                           KeyCase{"LargestAsFraction", R"({"chl_id": 4294967295.0})", 4294967295u},
                                           KeyCase{"True", R"({"chl_id": true})", 1u},
                                           KeyCase{"False", R"({"chl_id": false})", 0u},
                                           KeyCase{"Absent", R"({"other": 3})", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// Mappings keep their file order; unknown keys such as "comment" and "extra" are ignored; "Tx"
// reads as outbound, "Rx" as inbound and "undefined" as the undefined direction, and keys that are
// not given stay empty.
TEST(ChannelMapFile, ReadsMappingsInFileOrder) {
    const mapping_list list = readText(R"({
        "version": 1, "comment": "ignored",
        "mappings": [
            {"when": {"chl_id": 1}, "change": {"inf_name": "Powertrain", "pkt_dir": "Tx"}},
            {"when": {"inf_name": "2", "pkt_dir": "undefined"}, "change": {"chl_id": "7", "pkt_dir": "Rx"}},
            {"when": {}, "change": {"extra": 1}}
        ]})");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].when.chl_id, 1u);
    EXPECT_FALSE(list[0].when.inf_name);
    EXPECT_EQ(list[0].change.inf_name, "Powertrain");
    EXPECT_EQ(list[0].change.pkt_dir, uint32_t{direction_outbound});
    EXPECT_EQ(list[1].when.inf_name, "2");
    EXPECT_EQ(list[1].when.pkt_dir, uint32_t{direction_undefined});
    EXPECT_EQ(list[1].change.chl_id, 7u);
    EXPECT_EQ(list[1].change.pkt_dir, uint32_t{direction_inbound});
    EXPECT_FALSE(list[2].change.pkt_dir || list[2].change.chl_id || list[2].change.inf_name);
    EXPECT_FALSE(list[2].when.chl_id || list[2].when.inf_name || list[2].when.pkt_dir || list[2].when.link_type);
}

// "version" is compared as a number, so 1, 1.0 and true all pass, and an empty "mappings" array
// yields an empty list.
TEST(ChannelMapFile, AcceptsVersionOneInEveryNumericForm) {
    for (const char* version : {"1", "1.0", "true"}) {
        SCOPED_TRACE(version);
        EXPECT_TRUE(readText(std::string(R"({"mappings": [], "version": )") + version + "}").empty());
    }
}

// Each fault stands for one exception type caught in MapFault.Throws; InvalidVersion and BadMap
// share std::invalid_argument and are told apart by its message.
enum class Fault { InvalidVersion, TypeError, MissingKey, ParseError, BadMap };

struct FaultCase {
    const char* name;
    std::string text;
    Fault fault;
    const char* message = nullptr;  // what a bad map says, when it matters
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class MapFault : public ::testing::TestWithParam<FaultCase> {};

// The nlohmann exceptions are caught before std::invalid_argument, so each case must raise exactly
// the kind its Fault names, and returning normally fails the test.
TEST_P(MapFault, Throws) {
    const FaultCase& c = GetParam();
    try {
        readText(c.text);
        FAIL() << "no exception";
    } catch (const json::type_error&) {
        EXPECT_EQ(c.fault, Fault::TypeError);
    } catch (const json::out_of_range&) {
        EXPECT_EQ(c.fault, Fault::MissingKey);
    } catch (const json::parse_error&) {
        EXPECT_EQ(c.fault, Fault::ParseError);
    } catch (const std::invalid_argument& e) {
        // Only the exact message "Invalid mapping version" counts as a version fault; any other
        // invalid_argument message is a bad map.
        const bool version = std::string(e.what()) == "Invalid mapping version";
        EXPECT_EQ(c.fault, version ? Fault::InvalidVersion : Fault::BadMap) << e.what();
        if (c.message) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// A mapping whose "when" is `when` and whose "change" is `change`.
std::string mapping(const std::string& when, const std::string& change) {
    // Builds a version-1 document holding a single mapping from raw JSON for "when" and "change",
    // so either part may be of any type.
    return R"({"version": 1, "mappings": [{"when": )" + when + R"(, "change": )" + change + "}]}";
}

// A mapping whose change renames the interface to `length` copies of 'n', used to probe the name
// length limit.
std::string changeName(size_t length) { return mapping("{}", R"({"inf_name": ")" + std::string(length, 'n') + R"("})"); }

// 65537 is rejected, so the version is not cut to 16 bits first; with "mappings" set to 5, the
// version fault still wins, so the version is checked first. A string version is a type error, and
// missing keys raise out_of_range.
INSTANTIATE_TEST_SUITE_P(
    Faults, MapFault,
    ::testing::Values(
        FaultCase{"VersionTwo", R"({"version": 2, "mappings": []})", Fault::InvalidVersion},
        FaultCase{"VersionWrappingToOne", R"({"version": 65537, "mappings": []})", Fault::InvalidVersion},
        FaultCase{"VersionFraction", R"({"version": 1.5, "mappings": []})", Fault::InvalidVersion},
        FaultCase{"VersionBeforeMappings", R"({"version": 2, "mappings": 5})", Fault::InvalidVersion},
        FaultCase{"VersionString", R"({"version": "1", "mappings": []})", Fault::TypeError},
        FaultCase{"VersionMissing", R"({"mappings": []})", Fault::MissingKey},
        FaultCase{"MappingsMissing", R"({"version": 1})", Fault::MissingKey},
        FaultCase{"TopLevelArray", R"([1])", Fault::TypeError},
        FaultCase{"MappingsObject", R"({"version": 1, "mappings": {"when": {}, "change": {}}})", Fault::TypeError},
        FaultCase{"ChangeMissing", R"({"version": 1, "mappings": [{"when": {}}]})", Fault::MissingKey},
        FaultCase{"MappingNotObject", R"({"version": 1, "mappings": [3]})", Fault::TypeError},
        FaultCase{"NameNumber", mapping(R"({"inf_name": 3})", "{}"), Fault::TypeError},
        FaultCase{"DirectionNumber", mapping("{}", R"({"pkt_dir": 2})"), Fault::TypeError},
        FaultCase{"KeyNull", mapping(R"({"chl_id": null})", "{}"), Fault::TypeError},
        // A channel that is not an object would match, or change, nothing
        // the user can see.
        FaultCase{"WhenNumber", mapping("7", "{}"), Fault::BadMap, "\"when\" is not an object"},
        FaultCase{"WhenArray", mapping("[]", "{}"), Fault::BadMap, "\"when\" is not an object"},
        FaultCase{"WhenNull", mapping("null", "{}"), Fault::BadMap, "\"when\" is not an object"},
        FaultCase{"ChangeString", mapping("{}", R"("Body")"), Fault::BadMap, "\"change\" is not an object"},
        // A key string must be wholly one 32-bit number.
        FaultCase{"KeyNegative", mapping(R"({"chl_id": "-1"})", "{}"), Fault::BadMap,
                  "\"chl_id\" \"-1\" is negative"},
        FaultCase{"KeyNegativeAfterBlank", mapping(R"({"chl_id": " -0"})", "{}"), Fault::BadMap},
        FaultCase{"KeyTrailingLetters", mapping(R"({"chl_id": "1abc"})", "{}"), Fault::BadMap,
                  "\"chl_id\" \"1abc\" is not a number"},
        FaultCase{"KeyTrailingBlank", mapping(R"({"chl_id": "26 "})", "{}"), Fault::BadMap},
        FaultCase{"KeyWithoutDigits", mapping(R"({"chl_id": "abc"})", "{}"), Fault::BadMap},
        FaultCase{"KeyEmpty", mapping(R"({"chl_id": ""})", "{}"), Fault::BadMap},
        FaultCase{"KeyPrefixAlone", mapping(R"({"chl_id": "0x"})", "{}"), Fault::BadMap},
        FaultCase{"KeyBadOctalDigit", mapping(R"({"chl_id": "08"})", "{}"), Fault::BadMap},
        FaultCase{"KeyInnerNul", mapping(R"({"chl_id": "1\u0000"})", "{}"), Fault::BadMap},
        FaultCase{"KeyBeyond32Bits", mapping(R"({"chl_id": "0x100000005"})", "{}"), Fault::BadMap,
                  "\"chl_id\" \"0x100000005\" is beyond 32 bits"},
        FaultCase{"KeyBeyond64Bits", mapping(R"({"chl_id": "99999999999999999999999"})", "{}"), Fault::BadMap},
        // A key number obeys the same rule: a whole number from 0 to
        // 4294967295, never one wrapped or cut to 32 bits.
        FaultCase{"KeyNumberBeyond32Bits", mapping(R"({"chl_id": 4294967297})", "{}"), Fault::BadMap,
                  "\"chl_id\" 4294967297 is beyond 32 bits"},
        FaultCase{"KeyNumberJustBeyond32Bits", mapping(R"({"chl_id": 4294967296})", "{}"), Fault::BadMap},
        FaultCase{"KeyNumberBeyond64Bits", mapping(R"({"chl_id": 18446744073709551617})", "{}"), Fault::BadMap},
        FaultCase{"KeyNumberExponent", mapping(R"({"chl_id": 1e10})", "{}"), Fault::BadMap},
        FaultCase{"KeyNumberHuge", mapping(R"({"chl_id": 1e300})", "{}"), Fault::BadMap},
        FaultCase{"KeyNumberFraction", mapping(R"({"chl_id": 1.5})", "{}"), Fault::BadMap,
                  "\"chl_id\" 1.5 is not a whole number"},
        FaultCase{"KeyNumberSmallFraction", mapping(R"({"chl_id": 26.000001})", "{}"), Fault::BadMap},
        FaultCase{"KeyNumberLargestPlusHalf", mapping(R"({"chl_id": 4294967295.5})", "{}"), Fault::BadMap},
        FaultCase{"KeyNumberNegative", mapping(R"({"chl_id": -1})", "{}"), Fault::BadMap,
                  "\"chl_id\" -1 is negative"},
        FaultCase{"KeyNumberNegativeWrappingToOne", mapping(R"({"chl_id": -4294967295})", "{}"), Fault::BadMap},
        FaultCase{"KeyNumberNegativeFraction", mapping(R"({"chl_id": -0.5})", "{}"), Fault::BadMap},
        FaultCase{"KeyNumberInChange", mapping("{}", R"({"chl_id": 4294967297})"), Fault::BadMap},
        FaultCase{"DirectionLowerCase", mapping("{}", R"({"pkt_dir": "tx"})"), Fault::BadMap,
                  "\"pkt_dir\" \"tx\" is none of \"Rx\", \"Tx\" and \"undefined\""},
        FaultCase{"DirectionEmptyInWhen", mapping(R"({"pkt_dir": ""})", "{}"), Fault::BadMap},
        // A name is written with its NUL into an option of at most 65,535
        // bytes.
        FaultCase{"NameTooLong", changeName(65535), Fault::BadMap,
                  "\"inf_name\" of 65535 bytes is longer than an interface name can be (65534 bytes)"},
        FaultCase{"NameWithNul", mapping("{}", R"({"inf_name": "A\u0000B"})"), Fault::BadMap,
                  "\"inf_name\" holds a NUL character"},
        FaultCase{"Empty", "", Fault::ParseError},
        FaultCase{"Unfinished", R"({"version": 1, )", Fault::ParseError},
        FaultCase{"ContentAfterDocument", R"({"version": 1, "mappings": []} x)", Fault::ParseError},
        FaultCase{"Comment", "// map\n{\"version\": 1, \"mappings\": []}", Fault::ParseError}),
    [](const auto& info) { return std::string(info.param.name); });

// 65534 bytes plus the NUL fill the 65,535-byte option exactly, one byte under the case that
// fails.
TEST(ChannelMapFile, NamesUpToTheLongestAnInterfaceCanCarry) {
    const mapping_list list = readText(changeName(65534));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].change.inf_name->size(), 65534u);
    // A name in "when" is only compared, never written.
    EXPECT_EQ(readText(mapping(R"({"inf_name": ")" + std::string(70000, 'w') + R"("})", "{}")).size(), 1u);
}

// A file that cannot be opened raises std::runtime_error rather than a JSON parse error.
TEST(ChannelMapFile, MissingFileIsAnError) {
    TempDir dir;
    EXPECT_THROW(read_mapping_file(dir.file("absent.json")), std::runtime_error);
}

}  // namespace
