// The JSON channel-map file: accepted forms and every kind of fault.
#include <gtest/gtest.h>

#include "channel_map_file.h"
#include "test_support.h"

using namespace pcapng_exporter;
using nlohmann::json;
using test_support::TempDir;

namespace {

mapping_list readText(const std::string& text) {
    TempDir dir;
    const std::string path = dir.file("map.json");
    test_support::writeFile(path, text);
    return read_mapping_file(path);
}

std::string withWhen(const std::string& when) {
    return R"({"version": 1, "mappings": [{"when": )" + when + R"(, "change": {}}]})";
}

struct KeyCase {
    const char* name;
    const char* when;
    std::optional<uint32_t> chl_id;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ChannelKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ChannelKey, ConvertsToThirtyTwoBits) {
    const mapping_list list = readText(withWhen(GetParam().when));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].when.chl_id, GetParam().chl_id);
}

INSTANTIATE_TEST_SUITE_P(Forms, ChannelKey,
                         ::testing::Values(KeyCase{"Number", R"({"chl_id": 26})", 26u},
                                           KeyCase{"DecimalString", R"({"chl_id": "26"})", 26u},
                                           KeyCase{"HexString", R"({"chl_id": "0x1A"})", 26u},
                                           KeyCase{"UpperHexString", R"({"chl_id": "0X1a"})", 26u},
                                           KeyCase{"OctalString", R"({"chl_id": "032"})", 26u},
                                           KeyCase{"TrailingLetters", R"({"chl_id": "26abc"})", 26u},
                                           KeyCase{"LeadingBlank", R"({"chl_id": " 26"})", 26u},
                                           KeyCase{"StringBeyond32Bits", R"({"chl_id": "0x100000005"})", 5u},
                                           KeyCase{"NumberBeyond32Bits", R"({"chl_id": 4294967296})", 0u},
                                           KeyCase{"NegativeNumber", R"({"chl_id": -1})", 4294967295u},
                                           KeyCase{"Fraction", R"({"chl_id": 26.9})", 26u},
                                           KeyCase{"HugeFraction", R"({"chl_id": 1e30})", 0u},
                                           KeyCase{"NegativeFraction", R"({"chl_id": -1.5})", 4294967295u},
                                           KeyCase{"True", R"({"chl_id": true})", 1u},
                                           KeyCase{"Absent", R"({"other": 3})", std::nullopt},
                                           KeyCase{"WhenNotAnObject", R"(7)", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChannelMapFile, ReadsMappingsInFileOrder) {
    const mapping_list list = readText(R"({
        "version": 1, "comment": "ignored",
        "mappings": [
            {"when": {"chl_id": 1}, "change": {"inf_name": "Powertrain", "pkt_dir": "Tx"}},
            {"when": {"inf_name": "2", "pkt_dir": "undefined"}, "change": {"chl_id": "7", "pkt_dir": "Rx"}},
            {"when": {}, "change": {"pkt_dir": "tx", "extra": 1}}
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
    // A direction written in another case is no direction at all.
    EXPECT_FALSE(list[2].change.pkt_dir);
    EXPECT_FALSE(list[2].when.chl_id || list[2].when.inf_name || list[2].when.pkt_dir || list[2].when.link_type);
}

TEST(ChannelMapFile, AcceptsVersionOneInEveryNumericForm) {
    for (const char* version : {"1", "1.0", "true"}) {
        SCOPED_TRACE(version);
        EXPECT_TRUE(readText(std::string(R"({"mappings": [], "version": )") + version + "}").empty());
    }
}

enum class Fault { InvalidVersion, TypeError, MissingKey, ParseError, BadNumber, NumberTooLarge };

struct FaultCase {
    const char* name;
    const char* text;
    Fault fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class MapFault : public ::testing::TestWithParam<FaultCase> {};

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
        EXPECT_EQ(c.fault, std::string(e.what()) == "stoull" ? Fault::BadNumber : Fault::InvalidVersion) << e.what();
        if (c.fault == Fault::InvalidVersion) {
            EXPECT_STREQ(e.what(), "Invalid mapping version");
        }
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(c.fault, Fault::NumberTooLarge);
        EXPECT_STREQ(e.what(), "stoull");
    }
}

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
        FaultCase{"NameNumber", R"({"version": 1, "mappings": [{"when": {"inf_name": 3}, "change": {}}]})",
                  Fault::TypeError},
        FaultCase{"DirectionNumber", R"({"version": 1, "mappings": [{"when": {}, "change": {"pkt_dir": 2}}]})",
                  Fault::TypeError},
        FaultCase{"KeyNull", R"({"version": 1, "mappings": [{"when": {"chl_id": null}, "change": {}}]})",
                  Fault::TypeError},
        FaultCase{"KeyWithoutDigits", R"({"version": 1, "mappings": [{"when": {"chl_id": "abc"}, "change": {}}]})",
                  Fault::BadNumber},
        FaultCase{"KeyBeyond64Bits",
                  R"({"version": 1, "mappings": [{"when": {"chl_id": "99999999999999999999999"}, "change": {}}]})",
                  Fault::NumberTooLarge},
        FaultCase{"Empty", "", Fault::ParseError},
        FaultCase{"Unfinished", R"({"version": 1, )", Fault::ParseError},
        FaultCase{"ContentAfterDocument", R"({"version": 1, "mappings": []} x)", Fault::ParseError},
        FaultCase{"Comment", "// map\n{\"version\": 1, \"mappings\": []}", Fault::ParseError}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChannelMapFile, MissingFileIsAnError) {
    TempDir dir;
    EXPECT_THROW(read_mapping_file(dir.file("absent.json")), std::runtime_error);
}

}  // namespace
