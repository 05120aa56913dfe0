// Resolution of interface names and directions through the mapping list.
#include <gtest/gtest.h>

#include "mapping.h"
#include "mapping_table.h"

using namespace pcapng_exporter;

namespace {

// Builds either side of a mapping: a field left as nullopt puts no condition on the selection, and
// a change with it leaves that field of the packet as it is.
channel_info channel(std::optional<uint32_t> chl_id, std::optional<uint16_t> link_type = std::nullopt,
                  std::optional<std::string> inf_name = std::nullopt, std::optional<uint32_t> pkt_dir = std::nullopt) {
    return channel_info{chl_id, link_type, inf_name, pkt_dir};
}

struct ResolveCase {
    const char* name;
    mapping_list mappings;
    uint16_t link_type;
    const char* proposed_name;  // what the encoder proposes, or null
    // Only the low two bits are the packet direction. For example, 0x0A & 3 gives direction 2.
    uint32_t flags;
    // The packet's channel key. With no name given, the interface name is this key in upper-case
    // hexadecimal.
    uint32_t key;
    // Expected outcome.
    uint32_t chl_id;
    // Expected interface name. When no mapping renames the channel, it is the hexadecimal default,
    // for example "1A" for key 26.
    const char* inf_name;
    uint32_t pkt_dir;
};

// Lets gtest report a failing case by its name instead of by its bytes.
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

class Resolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(Resolve, AppliesTheFirstMatchingMapping) {
    const ResolveCase& c = GetParam();
    const pcapng_packet_interface interface{c.link_type, c.proposed_name, nullptr, 1000000000};
    pcapng_packet_header header{};
    header.flags = c.flags;
    // The walk of the list, and the exporter's indexed table of it.
    const mapping_table table(c.mappings);
    // The key fed to the table is built from the same fields as the walk's inputs, so both paths
    // see the same channel and direction.
    const packet_channel key{c.key, c.link_type, c.proposed_name, c.flags & 3u};
    // Each case is checked twice: the direct walk of the list and the indexed table followed by
    // mapping_apply must both give the expected outcome.
    for (const resolved_channel& r :
         {mapping_resolve(c.mappings, interface, header, c.key), mapping_apply(table.first_match(key), key)}) {
        EXPECT_EQ(r.chl_id, c.chl_id);
        EXPECT_EQ(r.pkt_dir, c.pkt_dir);
        EXPECT_STREQ(r.inf_name.c_str(), c.inf_name);
    }
}

// Selects key 5 alone, whatever the link type, name or direction, and changes only the name.
const channel_mapping rename_5{channel(5), channel(std::nullopt, std::nullopt, "Body")};

// In ByLinkType the first mapping asks for link type 212 and the packet has 227, so rename_5
// applies. In EmptyChangeStopsTheWalk the first match changes nothing but still ends the walk, so
// key 12 keeps its default "C". In HexTextIsNotTheProposedName the name selection compares against
// the proposed "10", never the hex default "A".
INSTANTIATE_TEST_SUITE_P(
    Cases, Resolve,
    ::testing::Values(
        ResolveCase{"NoMappings", {}, 227, "26", 1, 26, 26, "1A", 1},
        ResolveCase{"LargestKey", {}, 227, "4294967295", 0, 0xFFFFFFFF, 0xFFFFFFFF, "FFFFFFFF", 0},
        ResolveCase{"ByKey", {rename_5}, 227, "5", 1, 5, 5, "Body", 1},
        ResolveCase{"OtherKey", {rename_5}, 227, "10", 1, 10, 10, "A", 1},
        ResolveCase{"EmptyWhenMatchesAll", {{channel(std::nullopt), channel(std::nullopt, std::nullopt, "All")}}, 1,
                    nullptr, 0, 77, 77, "All", 0},
        ResolveCase{"FirstMatchWins",
                    {rename_5, {channel(5), channel(std::nullopt, std::nullopt, "Later", 2u)}},
                    227, "5", 1, 5, 5, "Body", 1},
        ResolveCase{"EmptyChangeStopsTheWalk",
                    {{channel(12), channel(std::nullopt)}, {channel(12), channel(std::nullopt, std::nullopt, "Later")}},
                    227, "12", 1, 12, 12, "C", 1},
        ResolveCase{"ByLinkType",
                    {{channel(5, 212), channel(std::nullopt, std::nullopt, "Lin")}, rename_5},
                    227, "5", 0, 5, 5, "Body", 0},
        ResolveCase{"ByProposedName", {{channel(std::nullopt, std::nullopt, "10"), channel(std::nullopt, std::nullopt, "Ten")}},
                    227, "10", 0, 10, 10, "Ten", 0},
        ResolveCase{"HexTextIsNotTheProposedName",
                    {{channel(std::nullopt, std::nullopt, "A"), channel(std::nullopt, std::nullopt, "Ten")}}, 227, "10", 0,
                    10, 10, "A", 0},
        ResolveCase{"NameNeverMatchesWithoutProposal",
                    {{channel(std::nullopt, std::nullopt, "11"), channel(std::nullopt, std::nullopt, "Eleven")}}, 212, nullptr,
                    0, 11, 11, "B", 0},
        ResolveCase{"NamePrefixDoesNotMatch",
                    {{channel(std::nullopt, std::nullopt, "1"), channel(std::nullopt, std::nullopt, "One")}}, 227, "10", 0,
                    10, 10, "A", 0},
        ResolveCase{"ByDirection", {{channel(std::nullopt, std::nullopt, std::nullopt, 0u), channel(std::nullopt, std::nullopt, "Undirected")}},
                    210, "3", 0, 3, 3, "Undirected", 0},
        ResolveCase{"DirectionMismatch", {{channel(std::nullopt, std::nullopt, std::nullopt, 0u), channel(std::nullopt, std::nullopt, "Undirected")}},
                    227, "13", 2, 13, 13, "D", 2},
        ResolveCase{"ChangeSetsDirection", {{channel(13), channel(std::nullopt, std::nullopt, std::nullopt, 2u)}}, 227, "13",
                    1, 13, 13, "D", 2},
        ResolveCase{"DirectionTakenFromLowBitsOnly", {}, 227, "3", 0x0A, 3, 3, "3", 2},
        // The default name is that of the packet's own key, not of the key
        // the mapping gives it.
        ResolveCase{"ChangedKeyKeepsOwnDefaultName", {{channel(26), channel(7)}}, 227, "26", 0, 26, 7, "1A", 0},
        ResolveCase{"LinkTypeOfChangeNotApplied", {{channel(3), channel(std::nullopt, 1, "Eth")}}, 227, "3", 0, 3, 3,
                    "Eth", 0}));

// The table looks only at the mappings that select a packet's key and at
// those that select none; interleaved in the list, they must still be tried
// in list order.
TEST(MappingTable, FindsTheMappingThatTheWalkOfTheListFinds) {
    // A change that sets only the interface name, so each entry can be identified by its name.
    auto named = [](const char* name) { return channel(std::nullopt, std::nullopt, name); };
    // Mappings that select a key (1, 2, 3) are mixed with ones that select none, so the table must
    // merge both groups back into list order.
    const mapping_list list = {
        {channel(1, 227), named("a")},
        {channel(std::nullopt, 212), named("b")},
        {channel(1), named("c")},
        {channel(std::nullopt, std::nullopt, "2"), named("d")},
        {channel(2, std::nullopt, std::nullopt, 2u), named("e")},
        {channel(std::nullopt, std::nullopt, std::nullopt, 1u), named("f")},
        {channel(2), named("g")},
        {channel(1, 227), named("never")},  // behind an equal selection
        {channel(3, 1), named("h")},
    };
    const mapping_table table(list);
    // Key 0 is selected by no mapping, so only keyless mappings can match it. The null proposal
    // checks that a name selection cannot match without a proposal.
    for (uint32_t chl_id : {0u, 1u, 2u, 3u}) {
        for (uint16_t link_type : {uint16_t{1}, uint16_t{212}, uint16_t{227}}) {
            for (const char* proposed : {static_cast<const char*>(nullptr), "1", "2"}) {
                for (uint32_t pkt_dir : {0u, 1u, 2u}) {
                    const packet_channel key{chl_id, link_type, proposed, pkt_dir};
                    // Reference result: the first entry of the list whose selection matches, found
                    // by a plain linear walk.
                    const channel_mapping* walked = nullptr;
                    for (const channel_mapping& m : list) {
                        if (mapping_match(key, m.when)) {
                            walked = &m;
                            break;
                        }
                    }
                    // The expected pointer is the entry of table.list() at the index the walk
                    // found in the test's list, so the table must hold its mappings at the same
                    // positions.
                    EXPECT_EQ(table.first_match(key), walked == nullptr ? nullptr : &table.list()[walked - list.data()])
                        << chl_id << "/" << link_type << "/" << (proposed ? proposed : "-") << "/" << pkt_dir;
                }
            }
        }
    }
}

// append refuses a selection equal to one already held, whatever its change. A selection that
// differs only by having no link type, or a different one, is a new one.
TEST(MappingTable, AppendsNoSelectionTwice) {
    mapping_table table;
    EXPECT_TRUE(table.append({channel(1, 227), channel(std::nullopt, std::nullopt, "A")}));
    EXPECT_FALSE(table.append({channel(1, 227), channel(std::nullopt, std::nullopt, "A")}));
    EXPECT_FALSE(table.append({channel(1, 227), channel(std::nullopt, std::nullopt, "B")}));
    EXPECT_TRUE(table.append({channel(1), channel(std::nullopt, std::nullopt, "C")}));
    EXPECT_TRUE(table.append({channel(1, 212), channel(std::nullopt, std::nullopt, "D")}));
    EXPECT_TRUE(table.append({channel(std::nullopt), channel(std::nullopt, std::nullopt, "E")}));
    EXPECT_FALSE(table.append({channel(std::nullopt), channel(std::nullopt, std::nullopt, "F")}));
    EXPECT_TRUE(table.append({channel(std::nullopt, std::nullopt, "1"), channel(std::nullopt, std::nullopt, "G")}));
    // Five appends succeeded (A, C, D, E, G). "G" sitting at index 4 shows that refused appends
    // left nothing in the list.
    ASSERT_EQ(table.list().size(), 5u);
    EXPECT_EQ(table.list()[4].change.inf_name, "G");
}

// For example, 100002 is 0x186A2, and the largest key gives eight digits.
TEST(InterfaceName, IsUpperCaseHexadecimalWithoutLeadingZeros) {
    EXPECT_EQ(get_interface_name(0), "0");
    EXPECT_EQ(get_interface_name(26), "1A");
    EXPECT_EQ(get_interface_name(100002), "186A2");
    EXPECT_EQ(get_interface_name(0xFFFFFFFF), "FFFFFFFF");
}

}  // namespace
