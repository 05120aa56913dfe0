// The MOST, MOST50, MOST150 and MOST Ethernet classes: every class read from
// a patterned block and written back gives the same bytes, with its fields at
// their documented offsets after its header form and padding where the class
// has it; then what a round trip cannot show: 16-bit table lengths under
// larger tables, and lengths that claim more than the object.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "blf/Most150AllocTab.h"
#include "blf/Most150Message.h"
#include "blf/Most150MessageFragment.h"
#include "blf/Most150Pkt.h"
#include "blf/Most150PktFragment.h"
#include "blf/Most50Message.h"
#include "blf/Most50Pkt.h"
#include "blf/MostAllocTab.h"
#include "blf/MostCtrl.h"
#include "blf/MostDataLost.h"
#include "blf/MostEcl.h"
#include "blf/MostEthernetPkt.h"
#include "blf/MostEthernetPktFragment.h"
#include "blf/MostGenReg.h"
#include "blf/MostHwMode.h"
#include "blf/MostLightLock.h"
#include "blf/MostNetState.h"
#include "blf/MostPkt.h"
#include "blf/MostPkt2.h"
#include "blf/MostReg.h"
#include "blf/MostSpy.h"
#include "blf/MostStatistic.h"
#include "blf/MostStatisticEx.h"
#include "blf/MostStress.h"
#include "blf/MostSystemEvent.h"
#include "blf/MostTrigger.h"
#include "blf/MostTxLight.h"
#include "blf_bytes.h"
#include "object_cases.h"
#include "roundtrip.h"

using namespace blf;
using namespace blf_test;

namespace {

// Sizes of the two header forms that the fields are laid out after. layout turns Header2 into
// header version 2 and anything else into 1.
constexpr uint16_t Header1 = 32;  // ObjectHeader
constexpr uint16_t Header2 = 40;  // ObjectHeader2

// A case of `size` bytes after a header of `header` bytes; the variable
// classes pass their length field's bytes and get objectSize % 4 padding.
RoundTripCase layout(const char* name, uint32_t type, uint16_t header, uint32_t size, std::vector<FieldCheck> fields,
                     std::vector<std::pair<size_t, uint8_t>> length = {}, bool padded = false) {
    // For example, a padded case of 69 bytes gets 69 % 4 = 1 byte of padding, 70 gets 2 and 72
    // gets none. Cases not marked padded get zero.
    return {name,   type, size, header, std::move(length), std::move(fields), padded ? size % 4 : 0,
            uint16_t(header == Header2 ? 2 : 1)};
}

// The first and last byte of a variable part of `n` bytes at `at`.
template <class T, class Get>
std::vector<FieldCheck> withData(std::vector<FieldCheck> fields, size_t at, size_t n, Get get) {
    // An empty part has no first or last byte, so at(0) and back() are not called. With n of 1,
    // both checks land on the same byte.
    if (n) {
        fields.push_back(field<T>(at, 1, [get](const T& o) { return get(o).at(0); }));
        fields.push_back(field<T>(at + n - 1, 1, [get](const T& o) { return get(o).back(); }));
    }
    return fields;
}

template <class T>
RoundTripCase spy(const char* name, uint32_t type) {
    // A fixed 72-byte layout after the 32-byte header. reserved5 runs from byte 44 to 60, and only
    // its first and last elements are checked.
    return layout(name, type, Header1, 72,
                  {field<T>(32, 2, [](auto& o) { return o.channel; }),
                   field<T>(34, 1, [](auto& o) { return o.reserved1; }),
                   field<T>(35, 1, [](auto& o) { return o.reserved2; }),
                   field<T>(36, 4, [](auto& o) { return o.reserved3; }),
                   field<T>(40, 4, [](auto& o) { return o.reserved4; }),
                   field<T>(44, 1, [](auto& o) { return o.reserved5[0]; }),
                   field<T>(60, 1, [](auto& o) { return o.reserved5[16]; }),
                   field<T>(61, 1, [](auto& o) { return o.reserved6; }),
                   field<T>(62, 2, [](auto& o) { return o.reserved7; }),
                   field<T>(64, 1, [](auto& o) { return o.reserved8; }),
                   field<T>(65, 1, [](auto& o) { return o.reserved9; }),
                   field<T>(66, 1, [](auto& o) { return o.reserved10; }),
                   field<T>(67, 1, [](auto& o) { return o.reserved11; }),
                   field<T>(68, 4, [](auto& o) { return o.reserved12; })});
}

template <class T>
RoundTripCase lightLock(const char* name, uint32_t type, uint16_t h) {
    // Eight bytes after either header form: 40 bytes with the 32-byte header and 48 with the
    // 40-byte one.
    return layout(name, type, h, h + 8u,
                  {field<T>(h + 0, 2, [](auto& o) { return o.channel; }),
                   field<T>(h + 2, 2, [](auto& o) { return o.reserved1; }),
                   field<T>(h + 4, 4, [](auto& o) { return o.reserved2; })});
}

template <class T>
RoundTripCase statistic(const char* name, uint32_t type, uint16_t h) {
    // Sixteen bytes after either header form: 48 bytes for MostStatistic, and 56 for
    // MostStatisticEx and MostSystemEvent.
    return layout(name, type, h, h + 16u,
                  {field<T>(h + 0, 2, [](auto& o) { return o.channel; }),
                   field<T>(h + 2, 2, [](auto& o) { return o.reserved1; }),
                   field<T>(h + 4, 4, [](auto& o) { return o.reserved2; }),
                   field<T>(h + 8, 4, [](auto& o) { return o.reserved3; }),
                   field<T>(h + 12, 4, [](auto& o) { return o.reserved4; })});
}

template <class T>
RoundTripCase hwMode(const char* name, uint32_t type) {
    // Eight bytes after the 40-byte header, 48 in all. Four classes share this layout and differ
    // only in type.
    return layout(name, type, Header2, 48,
                  {field<T>(40, 2, [](auto& o) { return o.channel; }),
                   field<T>(42, 2, [](auto& o) { return o.reserved1; }),
                   field<T>(44, 2, [](auto& o) { return o.reserved2; }),
                   field<T>(46, 2, [](auto& o) { return o.reserved3; })});
}

template <class T>
RoundTripCase pkt(const char* name, uint32_t type, uint16_t h, uint8_t n) {
    // 32 fixed bytes, then n data bytes. For example, the 32-byte header with n = 5 gives 69,
    // padded by 1, and the 40-byte header gives 77, also padded by 1.
    const uint32_t size = h + 32u + n;
    // dataLength is expected as the u32 n at h + 24. The data starts at h + 32, right after
    // reserved15.
    return layout(name, type, h, size,
                  withData<T>({field<T>(h + 0, 2, [](auto& o) { return o.channel; }),
                               field<T>(h + 2, 1, [](auto& o) { return o.reserved1; }),
                               field<T>(h + 3, 1, [](auto& o) { return o.reserved2; }),
                               field<T>(h + 4, 4, [](auto& o) { return o.reserved3; }),
                               field<T>(h + 8, 4, [](auto& o) { return o.reserved4; }),
                               field<T>(h + 12, 1, [](auto& o) { return o.reserved5; }),
                               field<T>(h + 13, 1, [](auto& o) { return o.reserved6; }),
                               field<T>(h + 14, 1, [](auto& o) { return o.reserved7; }),
                               field<T>(h + 15, 1, [](auto& o) { return o.reserved8; }),
                               field<T>(h + 16, 2, [](auto& o) { return o.reserved9; }),
                               field<T>(h + 18, 1, [](auto& o) { return o.reserved10; }),
                               field<T>(h + 19, 1, [](auto& o) { return o.reserved11; }),
                               field<T>(h + 20, 1, [](auto& o) { return o.reserved12; }),
                               field<T>(h + 21, 1, [](auto& o) { return o.reserved13; }),
                               field<T>(h + 22, 2, [](auto& o) { return o.reserved14; }),
                               field<T>(h + 24, 4, [](auto& o) { return o.dataLength; }),
                               field<T>(h + 28, 4, [](auto& o) { return o.reserved15; })},
                              h + 32u, n, [](const T& o) -> const auto& { return o.data; }),
                  u32At(h + 24u, n), true);
}

// The fields that the MOST150 and MOST50 messages and packets share.
template <class T>
std::vector<FieldCheck> messageFields(uint8_t n) {
    // Bytes 40 to 59 and dataLength at 64 are common to these classes. Bytes 60 to 63 and 68 to 71
    // differ by family and are added by the callers, and data starts at 72.
    return withData<T>({field<T>(40, 2, [](auto& o) { return o.channel; }),
                        field<T>(42, 1, [](auto& o) { return o.reserved1; }),
                        field<T>(43, 1, [](auto& o) { return o.reserved2; }),
                        field<T>(44, 4, [](auto& o) { return o.reserved3; }),
                        field<T>(48, 4, [](auto& o) { return o.reserved4; }),
                        field<T>(52, 1, [](auto& o) { return o.reserved5; }),
                        field<T>(53, 1, [](auto& o) { return o.reserved6; }),
                        field<T>(54, 1, [](auto& o) { return o.reserved7; }),
                        field<T>(55, 1, [](auto& o) { return o.reserved8; }),
                        field<T>(56, 4, [](auto& o) { return o.reserved9; }),
                        field<T>(64, 4, [](auto& o) { return o.dataLength; })},
                       72, n, [](const T& o) -> const auto& { return o.data; });
}

template <class T>
RoundTripCase most150Message(const char* name, uint32_t type, uint8_t n) {
    // MOST150 splits bytes 60 to 63 into four single bytes and puts reserved14 at 68. The size is
    // 72 + n, so n = 3 gives 75, padded by 3.
    std::vector<FieldCheck> fields = messageFields<T>(n);
    fields.push_back(field<T>(60, 1, [](auto& o) { return o.reserved10; }));
    fields.push_back(field<T>(61, 1, [](auto& o) { return o.reserved11; }));
    fields.push_back(field<T>(62, 1, [](auto& o) { return o.reserved12; }));
    fields.push_back(field<T>(63, 1, [](auto& o) { return o.reserved13; }));
    fields.push_back(field<T>(68, 4, [](auto& o) { return o.reserved14; }));
    return layout(name, type, Header2, 72u + n, fields, u32At(64, n), true);
}

template <class T>
RoundTripCase most50Message(const char* name, uint32_t type, uint8_t n) {
    // MOST50 has a 16-bit reserved10 at 60 and one field fewer. n = 4 gives 76, a multiple of
    // four, so there is no padding.
    std::vector<FieldCheck> fields = messageFields<T>(n);
    fields.push_back(field<T>(60, 2, [](auto& o) { return o.reserved10; }));
    fields.push_back(field<T>(62, 1, [](auto& o) { return o.reserved11; }));
    fields.push_back(field<T>(63, 1, [](auto& o) { return o.reserved12; }));
    fields.push_back(field<T>(68, 4, [](auto& o) { return o.reserved13; }));
    return layout(name, type, Header2, 72u + n, fields, u32At(64, n), true);
}

template <class T>
RoundTripCase fragment(const char* name, uint32_t type, uint8_t n) {
    // The fragments keep dataLength at 72 and data at 80, so they are 80 + n bytes. n = 3 gives
    // 83, padded by 3.
    return layout(name, type, Header2, 80u + n,
                  withData<T>({field<T>(40, 2, [](auto& o) { return o.channel; }),
                               field<T>(42, 1, [](auto& o) { return o.reserved1; }),
                               field<T>(43, 1, [](auto& o) { return o.reserved2; }),
                               field<T>(44, 4, [](auto& o) { return o.reserved3; }),
                               field<T>(48, 4, [](auto& o) { return o.reserved4; }),
                               field<T>(52, 4, [](auto& o) { return o.reserved5; }),
                               field<T>(56, 1, [](auto& o) { return o.reserved6; }),
                               field<T>(57, 1, [](auto& o) { return o.reserved7; }),
                               field<T>(58, 1, [](auto& o) { return o.reserved8; }),
                               field<T>(59, 1, [](auto& o) { return o.reserved9; }),
                               field<T>(60, 4, [](auto& o) { return o.reserved10; }),
                               field<T>(64, 4, [](auto& o) { return o.reserved11; }),
                               field<T>(68, 4, [](auto& o) { return o.reserved12; }),
                               field<T>(72, 4, [](auto& o) { return o.dataLength; }),
                               field<T>(76, 4, [](auto& o) { return o.reserved13; })},
                              80, n, [](const T& o) -> const auto& { return o.data; }),
                  u32At(72, n), true);
}

RoundTripCase ethernetPkt(const char* name, uint8_t n) {
    using T = MostEthernetPkt;
    // Type 78 has 8-byte reserved4 and reserved5, dataLength at 76 and data at 88. n = 60 gives
    // 148, which needs no padding.
    return layout(name, 78, Header2, 88u + n,
                  withData<T>({field<T>(40, 2, [](auto& o) { return o.channel; }),
                               field<T>(42, 1, [](auto& o) { return o.reserved1; }),
                               field<T>(43, 1, [](auto& o) { return o.reserved2; }),
                               field<T>(44, 4, [](auto& o) { return o.reserved3; }),
                               field<T>(48, 8, [](auto& o) { return o.reserved4; }),
                               field<T>(56, 8, [](auto& o) { return o.reserved5; }),
                               field<T>(64, 1, [](auto& o) { return o.reserved6; }),
                               field<T>(65, 1, [](auto& o) { return o.reserved7; }),
                               field<T>(66, 1, [](auto& o) { return o.reserved8; }),
                               field<T>(67, 1, [](auto& o) { return o.reserved9; }),
                               field<T>(68, 4, [](auto& o) { return o.reserved10; }),
                               field<T>(72, 1, [](auto& o) { return o.reserved11; }),
                               field<T>(73, 1, [](auto& o) { return o.reserved12; }),
                               field<T>(74, 2, [](auto& o) { return o.reserved13; }),
                               field<T>(76, 4, [](auto& o) { return o.dataLength; }),
                               field<T>(80, 8, [](auto& o) { return o.reserved14; })},
                              88, n, [](const T& o) -> const auto& { return o.data; }),
                  u32At(76, n), true);
}

RoundTripCase ethernetPktFragment(const char* name, uint8_t n) {
    using T = MostEthernetPktFragment;
    // Type 81 keeps the 88-byte fixed part but moves dataLength to 80. n = 7 gives 95, padded by
    // 3.
    return layout(name, 81, Header2, 88u + n,
                  withData<T>({field<T>(40, 2, [](auto& o) { return o.channel; }),
                               field<T>(42, 1, [](auto& o) { return o.reserved1; }),
                               field<T>(43, 1, [](auto& o) { return o.reserved2; }),
                               field<T>(44, 4, [](auto& o) { return o.reserved3; }),
                               field<T>(48, 8, [](auto& o) { return o.reserved4; }),
                               field<T>(56, 8, [](auto& o) { return o.reserved5; }),
                               field<T>(64, 1, [](auto& o) { return o.reserved6; }),
                               field<T>(65, 1, [](auto& o) { return o.reserved7; }),
                               field<T>(66, 2, [](auto& o) { return o.reserved8; }),
                               field<T>(68, 4, [](auto& o) { return o.reserved9; }),
                               field<T>(72, 4, [](auto& o) { return o.reserved10; }),
                               field<T>(76, 4, [](auto& o) { return o.reserved11; }),
                               field<T>(80, 4, [](auto& o) { return o.dataLength; }),
                               field<T>(84, 4, [](auto& o) { return o.reserved12; })},
                              88, n, [](const T& o) -> const auto& { return o.data; }),
                  u32At(80, n), true);
}

RoundTripCase allocTab(const char* name, uint8_t n) {
    using T = MostAllocTab;
    // Type 69 has a 16-bit tableLength at 42, so its length bytes come from u16At. n = 3 gives 51,
    // padded by 3.
    return layout(name, 69, Header2, 48u + n,
                  withData<T>({field<T>(40, 2, [](auto& o) { return o.channel; }),
                               field<T>(42, 2, [](auto& o) { return o.tableLength; }),
                               field<T>(44, 4, [](auto& o) { return o.reserved1; })},
                              48, n, [](const T& o) -> const auto& { return o.tableData; }),
                  u16At(42, n), true);
}

RoundTripCase most150AllocTab(const char* name, uint8_t n) {
    using T = Most150AllocTab;
    // Type 83 puts its 16-bit tableLength at 46 and the table at 56. n = 5 gives 61, padded by 1.
    return layout(name, 83, Header2, 56u + n,
                  withData<T>({field<T>(40, 2, [](auto& o) { return o.channel; }),
                               field<T>(42, 2, [](auto& o) { return o.reserved1; }),
                               field<T>(44, 2, [](auto& o) { return o.reserved2; }),
                               field<T>(46, 2, [](auto& o) { return o.tableLength; }),
                               field<T>(48, 8, [](auto& o) { return o.reserved3; })},
                              56, n, [](const T& o) -> const auto& { return o.tableData; }),
                  u16At(46, n), true);
}

// Classes that share a layout are built from one generator on the same
// patterned bytes, so each pair's rows also show that they differ on disk
// only in the object type. The padded classes cover objectSize % 4 of 0 to 3.
std::vector<RoundTripCase> cases() {
    // Each n is picked for its padding. For example, MostPkt with n of 5, 6 and 7 gives 69, 70 and
    // 71 bytes, and so 1, 2 and 3 bytes of padding.
    return {
        spy<MostSpy>("MostSpy", 22),
        spy<MostCtrl>("MostCtrl", 23),
        lightLock<MostLightLock>("MostLightLock", 24, Header1),
        lightLock<MostTxLight>("MostTxLight", 68, Header2),
        statistic<MostStatistic>("MostStatistic", 25, Header1),
        statistic<MostStatisticEx>("MostStatisticEx", 67, Header2),
        statistic<MostSystemEvent>("MostSystemEvent", 82, Header2),
        hwMode<MostHwMode>("MostHwMode", 34),
        hwMode<MostNetState>("MostNetState", 37),
        hwMode<MostStress>("MostStress", 70),
        hwMode<MostEcl>("MostEcl", 95),
        layout("MostReg", 35, Header2, 72,
               {field<MostReg>(40, 2, [](auto& o) { return o.channel; }),
                field<MostReg>(42, 1, [](auto& o) { return o.reserved1; }),
                field<MostReg>(43, 1, [](auto& o) { return o.reserved2; }),
                field<MostReg>(44, 4, [](auto& o) { return o.reserved3; }),
                field<MostReg>(48, 4, [](auto& o) { return o.reserved4; }),
                field<MostReg>(52, 2, [](auto& o) { return o.reserved5; }),
                field<MostReg>(54, 2, [](auto& o) { return o.reserved6; }),
                field<MostReg>(56, 1, [](auto& o) { return o.reserved7[0]; }),
                field<MostReg>(71, 1, [](auto& o) { return o.reserved7[15]; })}),
        layout("MostGenReg", 36, Header2, 64,
               {field<MostGenReg>(40, 2, [](auto& o) { return o.channel; }),
                field<MostGenReg>(42, 1, [](auto& o) { return o.reserved1; }),
                field<MostGenReg>(43, 1, [](auto& o) { return o.reserved2; }),
                field<MostGenReg>(44, 4, [](auto& o) { return o.reserved3; }),
                field<MostGenReg>(48, 2, [](auto& o) { return o.reserved4; }),
                field<MostGenReg>(50, 2, [](auto& o) { return o.reserved5; }),
                field<MostGenReg>(52, 4, [](auto& o) { return o.reserved6; }),
                field<MostGenReg>(56, 8, [](auto& o) { return o.reserved7; })}),
        layout("MostDataLost", 38, Header2, 72,
               {field<MostDataLost>(40, 2, [](auto& o) { return o.channel; }),
                field<MostDataLost>(42, 2, [](auto& o) { return o.reserved1; }),
                field<MostDataLost>(44, 4, [](auto& o) { return o.reserved2; }),
                field<MostDataLost>(48, 4, [](auto& o) { return o.reserved3; }),
                field<MostDataLost>(52, 4, [](auto& o) { return o.reserved4; }),
                field<MostDataLost>(56, 8, [](auto& o) { return o.reserved5; }),
                field<MostDataLost>(64, 8, [](auto& o) { return o.reserved6; })}),
        layout("MostTrigger", 39, Header2, 56,
               {field<MostTrigger>(40, 2, [](auto& o) { return o.channel; }),
                field<MostTrigger>(42, 2, [](auto& o) { return o.reserved1; }),
                field<MostTrigger>(44, 2, [](auto& o) { return o.reserved2; }),
                field<MostTrigger>(46, 2, [](auto& o) { return o.reserved3; }),
                field<MostTrigger>(48, 4, [](auto& o) { return o.reserved4; }),
                field<MostTrigger>(52, 4, [](auto& o) { return o.reserved5; })}),
        pkt<MostPkt>("MostPkt without data", 32, Header1, 0),
        pkt<MostPkt>("MostPkt of 69 padded by 1", 32, Header1, 5),
        pkt<MostPkt>("MostPkt padded by 2", 32, Header1, 6),
        pkt<MostPkt>("MostPkt padded by 3", 32, Header1, 7),
        pkt<MostPkt2>("MostPkt2 without data", 33, Header2, 0),
        pkt<MostPkt2>("MostPkt2 of 77 padded by 1", 33, Header2, 5),
        pkt<MostPkt2>("MostPkt2 padded by 2", 33, Header2, 2),
        allocTab("MostAllocTab empty", 0),
        allocTab("MostAllocTab padded by 1", 1),
        allocTab("MostAllocTab padded by 3", 3),
        most50Message<Most50Message>("Most50Message padded by 2", 84, 2),
        most50Message<Most50Pkt>("Most50Pkt unpadded at 76", 85, 4),
        most50Message<Most50Pkt>("Most50Pkt without data", 85, 0),
        most150Message<Most150Message>("Most150Message padded by 1", 76, 1),
        most150Message<Most150Message>("Most150Message padded by 2", 76, 2),
        most150Message<Most150Pkt>("Most150Pkt of 75 padded by 3", 77, 3),
        most150Message<Most150Pkt>("Most150Pkt without data", 77, 0),
        fragment<Most150MessageFragment>("Most150MessageFragment padded by 1", 79, 1),
        fragment<Most150PktFragment>("Most150PktFragment padded by 1", 80, 1),
        fragment<Most150PktFragment>("Most150PktFragment padded by 3", 80, 3),
        ethernetPkt("MostEthernetPkt of 148 unpadded", 60),
        ethernetPkt("MostEthernetPkt padded by 1", 1),
        ethernetPktFragment("MostEthernetPktFragment padded by 2", 2),
        ethernetPktFragment("MostEthernetPktFragment padded by 3", 7),
        most150AllocTab("Most150AllocTab empty", 0),
        most150AllocTab("Most150AllocTab padded by 1", 5),
        most150AllocTab("Most150AllocTab padded by 2", 2),
    };
}

// Run by the one round-trip test over every family's cases.
const bool registered = registerRoundTrips(cases);

// A table larger than its 16-bit length field can count: the field takes
// the size modulo 65536 and exactly that many bytes follow it, so objectSize
// agrees with the bytes written and the object reads back as written.
struct TableCase {
    const char* name;
    // Builds the object around the given table, which the test makes longer than a 16-bit count
    // can hold.
    std::function<std::unique_ptr<ObjectHeaderBase>(const Bytes&)> make;
    // Bytes before the table; the written table starts at this offset.
    uint32_t fixedSize;
    // Offset of the 16-bit length field in the written bytes.
    size_t lengthAt;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class MostTableLength : public ::testing::TestWithParam<TableCase> {};

TEST_P(MostTableLength, CountsExactlyTheBytesWritten) {
    const TableCase& c = GetParam();
    const Bytes table = counting(70000);
    const uint32_t counted = 70000 % 65536;  // 4464
    auto object = c.make(table);
    // For example, MostAllocTab gives 48 + 4464 = 4512 and Most150AllocTab gives 56 + 4464 = 4520.
    // Both are multiples of four, so no padding is written.
    const uint32_t size = c.fixedSize + counted;

    EXPECT_EQ(object->calculateObjectSize(), size);
    const Bytes bytes = bytesOf(*object);
    // The written length is objectSize plus objectSize % 4 padding bytes.
    ASSERT_EQ(bytes.size(), size + size % 4);
    // objectSize is the u32 at offset 8 of the header.
    EXPECT_EQ(getU32(bytes, 8), size);
    // The field holds 4464, low byte first, not the 70000 that the table holds.
    EXPECT_EQ(bytes[c.lengthAt] | bytes[c.lengthAt + 1] << 8, static_cast<int>(counted));
    // The written table is the first 4464 bytes of the object's table.
    EXPECT_TRUE(std::equal(bytes.begin() + c.fixedSize, bytes.begin() + size, table.begin()));
    // Anything after objectSize is padding and must be zero.
    EXPECT_TRUE(std::all_of(bytes.begin() + size, bytes.end(), [](uint8_t b) { return b == 0; }));

    bool good = false;
    // Reading the written bytes and writing again gives the same bytes, so the shortened table
    // reads back as written.
    auto again = readObject(bytes, &good);
    ASSERT_TRUE(again);
    EXPECT_TRUE(good);
    EXPECT_EQ(bytesOf(*again), bytes);
}

INSTANTIATE_TEST_SUITE_P(Classes, MostTableLength,
                         ::testing::Values(TableCase{"MostAllocTab",
                                                     [](const Bytes& table) {
                                                         auto o = std::make_unique<MostAllocTab>();
                                                         // tableData holds all 70000 bytes; only the counted
                                                         // part is written.
                                                         o->tableData = table;
                                                         return o;
                                                     },
                                                     48, 42},
                                           TableCase{"Most150AllocTab",
                                                     [](const Bytes& table) {
                                                         auto o = std::make_unique<Most150AllocTab>();
                                                         o->tableData = table;
                                                         o->tableLength = 3;  // replaced by every write
                                                         return o;
                                                     },
                                                     56, 46}),
                         [](const auto& info) { return std::string(info.param.name); });

// A length field that claims more than the object holds never makes the
// object take bytes beyond its end, the padding behind it included: the
// object is read and keeps no more than the object holds.
struct MostLengthCase {
    const char* name;
    uint32_t type;
    // Size declared in the header. The raw object is filled up to it, and objectSize % 4 zero
    // bytes follow.
    uint32_t objectSize;
    // Offset of the length field inside the raw object.
    size_t lengthAt;
    // The claimed length, larger than what lies between the start of the data and objectSize.
    uint32_t length;
    bool wide;  // a u32 length field; otherwise u16
};

void PrintTo(const MostLengthCase& c, std::ostream* os) { *os << c.name; }

class MostLengthBeyondObject : public ::testing::TestWithParam<MostLengthCase> {};

TEST_P(MostLengthBeyondObject, TakesNothingBeyondTheObject) {
    const MostLengthCase& c = GetParam();
    // Everything after the first 32 bytes is filler, which covers the length field until it is
    // overwritten below.
    Bytes raw = rawObject(c.type, c.objectSize, Bytes(c.objectSize - 32, 0x5A));
    // For example, MostPktIntoPadding has objectSize 65, which leaves one data byte at 64. Its
    // length claims 2, and the second byte would be the padding byte appended below.
    if (c.wide)
        putU32(raw, c.lengthAt, c.length);
    else
        putU16(raw, c.lengthAt, static_cast<uint16_t>(c.length));
    // Padding follows the object as it would in a file, so an over-long length could reach into it
    // without running off the buffer.
    raw.resize(raw.size() + c.objectSize % 4, 0);
    bool good = false;
    auto object = readObject(raw, &good);
    ASSERT_TRUE(object);
    // The read still succeeds, and the stream stays good despite the oversized length.
    EXPECT_TRUE(good);
    EXPECT_LE(object->calculateObjectSize(), c.objectSize);
}

// Offsets match the layouts above: dataLength at 56 for MostPkt and 64 for MostPkt2, and
// tableLength at 42 and 46. The far cases claim up to 0xFFFF or 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, MostLengthBeyondObject,
    ::testing::Values(MostLengthCase{"MostPktOneByteBeyond", 32, 64, 56, 1, true},
                      MostLengthCase{"MostPktIntoPadding", 32, 65, 56, 2, true},
                      MostLengthCase{"MostPktNearFourGigabytes", 32, 64, 56, 0xFFFFFFFFu, true},
                      MostLengthCase{"MostPkt2", 33, 75, 64, 4, true},
                      MostLengthCase{"MostAllocTabIntoPadding", 69, 49, 42, 2, false},
                      MostLengthCase{"MostAllocTabFarBeyond", 69, 48, 42, 0xFFFF, false},
                      MostLengthCase{"Most150Message", 76, 72, 64, 1, true},
                      MostLengthCase{"Most50PktIntoPadding", 85, 73, 64, 2, true},
                      MostLengthCase{"Most150PktFragment", 80, 80, 72, 0xFFFFFFFFu, true},
                      MostLengthCase{"MostEthernetPkt", 78, 88, 76, 1, true},
                      MostLengthCase{"MostEthernetPktFragmentIntoPadding", 81, 90, 80, 3, true},
                      MostLengthCase{"Most150AllocTabFarBeyond", 83, 56, 46, 0xFFFF, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
