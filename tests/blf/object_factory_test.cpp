// The object factory: every number the library knows makes a new object of
// its class, which holds its defaults and writes its header form, its number,
// object version and size, then zeros; written under its number and read
// back, it is an object of the same class again. Every other number makes
// nothing.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "blf/A429BusStatistic.h"
#include "blf/A429Error.h"
#include "blf/A429Message.h"
#include "blf/A429Status.h"
#include "blf/AfdxBusStatistic.h"
#include "blf/AfdxErrorEvent.h"
#include "blf/AfdxFrame.h"
#include "blf/AfdxStatistic.h"
#include "blf/AfdxStatus.h"
#include "blf/AppText.h"
#include "blf/AppTrigger.h"
#include "blf/AttributeEvent.h"
#include "blf/CanDriverError.h"
#include "blf/CanDriverErrorExt.h"
#include "blf/CanDriverHwSync.h"
#include "blf/CanDriverStatistic.h"
#include "blf/CanErrorFrame.h"
#include "blf/CanErrorFrameExt.h"
#include "blf/CanFdErrorFrame64.h"
#include "blf/CanFdMessage.h"
#include "blf/CanFdMessage64.h"
#include "blf/CanMessage.h"
#include "blf/CanMessage2.h"
#include "blf/CanOverloadFrame.h"
#include "blf/CanSettingChanged.h"
#include "blf/DataLostBegin.h"
#include "blf/DataLostEnd.h"
#include "blf/DiagRequestInterpretation.h"
#include "blf/DistributedObjectMember.h"
#include "blf/DriverOverrun.h"
#include "blf/EnvironmentVariable.h"
#include "blf/EthernetErrorEx.h"
#include "blf/EthernetErrorForwarded.h"
#include "blf/EthernetFrame.h"
#include "blf/EthernetFrameEx.h"
#include "blf/EthernetFrameForwarded.h"
#include "blf/EthernetRxError.h"
#include "blf/EthernetStatistic.h"
#include "blf/EthernetStatus.h"
#include "blf/EventComment.h"
#include "blf/File.h"
#include "blf/FlexRayData.h"
#include "blf/FlexRayStatusEvent.h"
#include "blf/FlexRaySync.h"
#include "blf/FlexRayV6Message.h"
#include "blf/FlexRayV6StartCycleEvent.h"
#include "blf/FlexRayVFrError.h"
#include "blf/FlexRayVFrReceiveMsg.h"
#include "blf/FlexRayVFrReceiveMsgEx.h"
#include "blf/FlexRayVFrStartCycle.h"
#include "blf/FlexRayVFrStatus.h"
#include "blf/FunctionBus.h"
#include "blf/GlobalMarker.h"
#include "blf/GpsEvent.h"
#include "blf/J1708Message.h"
#include "blf/KLineStatusEvent.h"
#include "blf/LinBaudrateEvent.h"
#include "blf/LinChecksumInfo.h"
#include "blf/LinCrcError.h"
#include "blf/LinCrcError2.h"
#include "blf/LinDisturbanceEvent.h"
#include "blf/LinDlcInfo.h"
#include "blf/LinLongDomSignalEvent.h"
#include "blf/LinLongDomSignalEvent2.h"
#include "blf/LinMessage.h"
#include "blf/LinMessage2.h"
#include "blf/LinReceiveError.h"
#include "blf/LinReceiveError2.h"
#include "blf/LinSchedulerModeChange.h"
#include "blf/LinSendError.h"
#include "blf/LinSendError2.h"
#include "blf/LinShortOrSlowResponse.h"
#include "blf/LinShortOrSlowResponse2.h"
#include "blf/LinSlaveTimeout.h"
#include "blf/LinSleepModeEvent.h"
#include "blf/LinSpikeEvent.h"
#include "blf/LinSpikeEvent2.h"
#include "blf/LinStatisticEvent.h"
#include "blf/LinSyncError.h"
#include "blf/LinSyncError2.h"
#include "blf/LinUnexpectedWakeup.h"
#include "blf/LinWakeupEvent.h"
#include "blf/LinWakeupEvent2.h"
#include "blf/LogContainer.h"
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
#include "blf/RealtimeClock.h"
#include "blf/RestorePointContainer.h"
#include "blf/SerialEvent.h"
#include "blf/SystemVariable.h"
#include "blf/TestStructure.h"
#include "blf/TriggerCondition.h"
#include "blf/WaterMarkEvent.h"
#include "blf/WlanFrame.h"
#include "blf/WlanStatistic.h"
#include "blf_bytes.h"
#include "object_cases.h"

using namespace blf;
using namespace blf_test;

namespace {

// Header forms, by their size.
constexpr uint16_t Base = 16;     // ObjectHeaderBase alone
// The 32-byte header adds 16 bytes to the base. Only when the header is not Base does
// newObjectBytes write the flags word at 16 and objectVersion at 22, so a Header1 class's own
// fields start at offset 32.
constexpr uint16_t Header1 = 32;  // ObjectHeader
// The 40-byte form is the only one whose headerVersion is expected to be 2; every other form, Base
// included, expects 1.
constexpr uint16_t Header2 = 40;  // ObjectHeader2

// One row of the factory table: the number passed to File::createObject, the dynamic class the
// result must have, and what newObjectBytes derives for its bytes. `header` is the header size
// (16, 32 or 40). It also picks the header version and whether flags and objectVersion are
// written. `size` is compared with both calculateObjectSize and the length of the written bytes.
struct NewObjectCase {
    const char* name;  // the number's enumerator
    uint32_t type;
    std::type_index cls;
    uint16_t header;
    uint32_t size;  // what a new object sizes and writes
    // Written as a u16 at offset 22. Most rows keep 0, while LinMessage2, LinSendError2 and
    // LinReceiveError2 expect 1.
    uint16_t objectVersion = 0;
    // Each pair overwrites one byte of the zeroed buffer. For example, EthernetRxError's u16At(32,
    // 20) sets byte 32 to 20 and byte 33 to 0.
    ByteValues ownBytes = {};  // fields after the header that a new object does not hold as zero
    // The number a new object holds when it is not its own: a class that
    // serves several numbers holds the first, or none.
    std::optional<uint32_t> holds = std::nullopt;
};

// GoogleTest prints a parameter through this overload, so failure messages show the enumerator
// name instead of the struct's raw bytes.
void PrintTo(const NewObjectCase& c, std::ostream* os) { *os << c.name; }

// Numbers 26 to 28, 52, 53, 108, 116 and 117 have no row, and EveryOtherNumberMakesNothing expects
// them to make nothing. All four EnvironmentVariable rows set holds to 0, so a new object of that
// class carries 0 whichever of 6 to 9 made it. J1708Message's second number holds 55.
// CanSettingChanged's size of 43 shows that a new object's size need not be a multiple of 4.
std::vector<NewObjectCase> newObjectCases() {
    return {
        {"CanMessage", 1, typeid(CanMessage), Header1, 48},
        {"CanErrorFrame", 2, typeid(CanErrorFrame), Header1, 36},  // the short form
        {"CanOverloadFrame", 3, typeid(CanOverloadFrame), Header1, 40},
        {"CanDriverStatistic", 4, typeid(CanDriverStatistic), Header1, 64},
        {"AppTrigger", 5, typeid(AppTrigger), Header1, 56},
        {"EnvironmentVariableKind1", 6, typeid(EnvironmentVariable), Header1, 48, 0, {}, 0},
        {"EnvironmentVariableKind2", 7, typeid(EnvironmentVariable), Header1, 48, 0, {}, 0},
        {"EnvironmentVariableKind3", 8, typeid(EnvironmentVariable), Header1, 48, 0, {}, 0},
        {"EnvironmentVariableKind4", 9, typeid(EnvironmentVariable), Header1, 48, 0, {}, 0},
        {"LogContainer", 10, typeid(LogContainer), Base, 32},
        {"LinMessage", 11, typeid(LinMessage), Header1, 52},
        {"LinCrcError", 12, typeid(LinCrcError), Header1, 56},
        {"LinDlcInfo", 13, typeid(LinDlcInfo), Header1, 40},
        {"LinReceiveError", 14, typeid(LinReceiveError), Header1, 48},
        {"LinSendError", 15, typeid(LinSendError), Header1, 40},
        {"LinSlaveTimeout", 16, typeid(LinSlaveTimeout), Header1, 40},
        {"LinSchedulerModeChange", 17, typeid(LinSchedulerModeChange), Header1, 40},
        {"LinSyncError", 18, typeid(LinSyncError), Header1, 48},
        {"LinBaudrateEvent", 19, typeid(LinBaudrateEvent), Header1, 40},
        {"LinSleepModeEvent", 20, typeid(LinSleepModeEvent), Header1, 40},
        {"LinWakeupEvent", 21, typeid(LinWakeupEvent), Header1, 40},
        {"MostSpy", 22, typeid(MostSpy), Header1, 72},
        {"MostCtrl", 23, typeid(MostCtrl), Header1, 72},
        {"MostLightLock", 24, typeid(MostLightLock), Header1, 40},
        {"MostStatistic", 25, typeid(MostStatistic), Header1, 48},
        {"FlexRayData", 29, typeid(FlexRayData), Header1, 56},
        {"FlexRaySync", 30, typeid(FlexRaySync), Header1, 56},
        {"CanDriverError", 31, typeid(CanDriverError), Header1, 40},
        {"MostPkt", 32, typeid(MostPkt), Header1, 64},
        {"MostPkt2", 33, typeid(MostPkt2), Header2, 72},
        {"MostHwMode", 34, typeid(MostHwMode), Header2, 48},
        {"MostReg", 35, typeid(MostReg), Header2, 72},
        {"MostGenReg", 36, typeid(MostGenReg), Header2, 64},
        {"MostNetState", 37, typeid(MostNetState), Header2, 48},
        {"MostDataLost", 38, typeid(MostDataLost), Header2, 72},
        {"MostTrigger", 39, typeid(MostTrigger), Header2, 56},
        {"FlexRayV6StartCycleEvent", 40, typeid(FlexRayV6StartCycleEvent), Header1, 56},
        {"FlexRayV6Message", 41, typeid(FlexRayV6Message), Header1, 128},
        {"LinChecksumInfo", 42, typeid(LinChecksumInfo), Header1, 40},
        {"LinSpikeEvent", 43, typeid(LinSpikeEvent), Header1, 40},
        {"CanDriverHwSync", 44, typeid(CanDriverHwSync), Header1, 40},
        {"FlexRayStatusEvent", 45, typeid(FlexRayStatusEvent), Header1, 80},
        {"GpsEvent", 46, typeid(GpsEvent), Header1, 80},
        {"FlexRayVFrError", 47, typeid(FlexRayVFrError), Header1, 72},
        {"FlexRayVFrStatus", 48, typeid(FlexRayVFrStatus), Header1, 104},
        {"FlexRayVFrStartCycle", 49, typeid(FlexRayVFrStartCycle), Header1, 96},
        {"FlexRayVFrReceiveMsg", 50, typeid(FlexRayVFrReceiveMsg), Header1, 336},
        {"RealtimeClock", 51, typeid(RealtimeClock), Header1, 48},
        {"LinStatisticEvent", 54, typeid(LinStatisticEvent), Header1, 72},
        {"J1708MessageKind1", 55, typeid(J1708Message), Header1, 296},
        {"J1708MessageKind2", 56, typeid(J1708Message), Header1, 296, 0, {}, 55},
        {"LinMessage2", 57, typeid(LinMessage2), Header1, 184, 1},
        {"LinSendError2", 58, typeid(LinSendError2), Header1, 100, 1},
        {"LinSyncError2", 59, typeid(LinSyncError2), Header1, 72},
        {"LinCrcError2", 60, typeid(LinCrcError2), Header1, 184},
        {"LinReceiveError2", 61, typeid(LinReceiveError2), Header1, 184, 1},
        {"LinWakeupEvent2", 62, typeid(LinWakeupEvent2), Header1, 56},
        {"LinSpikeEvent2", 63, typeid(LinSpikeEvent2), Header1, 56},
        {"LinLongDomSignalEvent", 64, typeid(LinLongDomSignalEvent), Header1, 56},
        {"AppText", 65, typeid(AppText), Header1, 48},
        {"FlexRayVFrReceiveMsgEx", 66, typeid(FlexRayVFrReceiveMsgEx), Header1, 116},
        {"MostStatisticEx", 67, typeid(MostStatisticEx), Header2, 56},
        {"MostTxLight", 68, typeid(MostTxLight), Header2, 48},
        {"MostAllocTab", 69, typeid(MostAllocTab), Header2, 48},
        {"MostStress", 70, typeid(MostStress), Header2, 48},
        {"EthernetFrame", 71, typeid(EthernetFrame), Header1, 64},
        {"SystemVariable", 72, typeid(SystemVariable), Header1, 64},
        {"CanErrorFrameExt", 73, typeid(CanErrorFrameExt), Header1, 56},
        {"CanDriverErrorExt", 74, typeid(CanDriverErrorExt), Header1, 64},
        {"LinLongDomSignalEvent2", 75, typeid(LinLongDomSignalEvent2), Header1, 64},
        {"Most150Message", 76, typeid(Most150Message), Header2, 72},
        {"Most150Pkt", 77, typeid(Most150Pkt), Header2, 72},
        {"MostEthernetPkt", 78, typeid(MostEthernetPkt), Header2, 88},
        {"Most150MessageFragment", 79, typeid(Most150MessageFragment), Header2, 80},
        {"Most150PktFragment", 80, typeid(Most150PktFragment), Header2, 80},
        {"MostEthernetPktFragment", 81, typeid(MostEthernetPktFragment), Header2, 88},
        {"MostSystemEvent", 82, typeid(MostSystemEvent), Header2, 56},
        {"Most150AllocTab", 83, typeid(Most150AllocTab), Header2, 56},
        {"Most50Message", 84, typeid(Most50Message), Header2, 72},
        {"Most50Pkt", 85, typeid(Most50Pkt), Header2, 72},
        {"CanMessage2", 86, typeid(CanMessage2), Header1, 48},
        {"LinUnexpectedWakeup", 87, typeid(LinUnexpectedWakeup), Header1, 64},
        {"LinShortOrSlowResponse", 88, typeid(LinShortOrSlowResponse), Header1, 160},
        {"LinDisturbanceEvent", 89, typeid(LinDisturbanceEvent), Header1, 56},
        {"SerialEvent", 90, typeid(SerialEvent), Header1, 64},
        {"DriverOverrun", 91, typeid(DriverOverrun), Header1, 40},
        {"EventComment", 92, typeid(EventComment), Header1, 48},
        {"WlanFrame", 93, typeid(WlanFrame), Header1, 48},
        {"WlanStatistic", 94, typeid(WlanStatistic), Header1, 64},
        {"MostEcl", 95, typeid(MostEcl), Header2, 48},
        {"GlobalMarker", 96, typeid(GlobalMarker), Header1, 72},
        {"AfdxFrame", 97, typeid(AfdxFrame), Header1, 72},
        {"AfdxStatistic", 98, typeid(AfdxStatistic), Header1, 88},
        {"KLineStatusEvent", 99, typeid(KLineStatusEvent), Header1, 72},
        {"CanFdMessage", 100, typeid(CanFdMessage), Header1, 120},
        {"CanFdMessage64", 101, typeid(CanFdMessage64), Header1, 72},
        {"EthernetRxError", 102, typeid(EthernetRxError), Header1, 52, 0, u16At(32, 20)},  // structLength
        {"EthernetStatus", 103, typeid(EthernetStatus), Header1, 56},  // a new status is in the long form
        {"CanFdErrorFrame64", 104, typeid(CanFdErrorFrame64), Header1, 76},
        {"LinShortOrSlowResponse2", 105, typeid(LinShortOrSlowResponse2), Header1, 176},
        {"AfdxStatus", 106, typeid(AfdxStatus), Header1, 72},
        {"AfdxBusStatistic", 107, typeid(AfdxBusStatistic), Header1, 96},
        {"AfdxErrorEvent", 109, typeid(AfdxErrorEvent), Header1, 1064},
        {"A429Error", 110, typeid(A429Error), Header1, 1072},
        {"A429Status", 111, typeid(A429Status), Header1, 56},
        {"A429BusStatistic", 112, typeid(A429BusStatistic), Header1, 584},
        {"A429Message", 113, typeid(A429Message), Header1, 88},
        {"EthernetStatistic", 114, typeid(EthernetStatistic), Header1, 104},
        {"RestorePointContainer", 115, typeid(RestorePointContainer), Header1, 48},
        {"TestStructure", 118, typeid(TestStructure), Header1, 60},
        {"DiagRequestInterpretation", 119, typeid(DiagRequestInterpretation), Header1, 56},
        {"EthernetFrameEx", 120, typeid(EthernetFrameEx), Header1, 64, 0, u16At(32, 30)},  // structLength
        {"EthernetFrameForwarded", 121, typeid(EthernetFrameForwarded), Header1, 64, 0, u16At(32, 30)},  // structLength
        {"EthernetErrorEx", 122, typeid(EthernetErrorEx), Header1, 64, 0, u16At(32, 30)},  // structLength
        {"EthernetErrorForwarded", 123, typeid(EthernetErrorForwarded), Header1, 64, 0, u16At(32, 30)},  // structLength
        {"FunctionBus", 124, typeid(FunctionBus), Header1, 48},
        {"DataLostBegin", 125, typeid(DataLostBegin), Header1, 36},
        {"DataLostEnd", 126, typeid(DataLostEnd), Header1, 48},
        {"WaterMarkEvent", 127, typeid(WaterMarkEvent), Header1, 40},
        {"TriggerCondition", 128, typeid(TriggerCondition), Header1, 44},
        {"CanSettingChanged", 129, typeid(CanSettingChanged), Header1, 43},
        {"DistributedObjectMember", 130, typeid(DistributedObjectMember), Header1, 48},
        {"AttributeEvent", 131, typeid(AttributeEvent), Header1, 48},
    };
}

// The bytes a new object writes: its header with the number it holds,
// timestamps in nanoseconds and its object version, then its own fields.
Bytes newObjectBytes(const NewObjectCase& c) {
    // Every byte starts at zero, so a row lists only what differs from zero after the header. The
    // buffer is exactly `size` long, the length the written object is compared against.
    Bytes b(c.size, 0);
    // The signature, header size, header version, objectSize and object number fill the first 16
    // bytes, the part every header form shares.
    std::memcpy(b.data(), "LOBJ", 4);
    putU16(b, 4, c.header);
    // Only the 40-byte form is version 2; Base and the 32-byte form both write 1.
    putU16(b, 6, c.header == Header2 ? 2 : 1);
    putU32(b, 8, c.size);
    // The number written is `holds` when the row has one. For EnvironmentVariableKind3 it is 0,
    // not 8.
    putU32(b, 12, c.holds.value_or(c.type));
    // A Base header ends at offset 16, so it has no flags or objectVersion. For LogContainer,
    // bytes 16 to 31 belong to its own fields and stay zero.
    if (c.header != Base) {
        // The flags word at offset 16 holds 2 for every new object with a full header. The comment
        // above calls this timestamps in nanoseconds.
        putU32(b, 16, 2);
        // objectVersion is a u16 at 22; bytes 20 and 21 stay zero.
        putU16(b, 22, c.objectVersion);
    }
    // at() throws for an offset at or beyond `size`. A row whose ownBytes overrun its size
    // therefore fails the test with an exception instead of writing outside the buffer.
    for (auto [at, value] : c.ownBytes) b.at(at) = value;
    return b;
}

class NewObject : public ::testing::TestWithParam<NewObjectCase> {};

// The object comes straight from the factory with nothing set. The test therefore checks both the
// class's defaults and the mapping from number to class.
TEST_P(NewObject, IsItsClassAndWritesItsHeaderThenZeros) {
    const NewObjectCase& c = GetParam();
    // The unique_ptr takes ownership of the pointer createObject returns, so the object is freed
    // when the test ends, even after a failed assertion.
    std::unique_ptr<ObjectHeaderBase> object(File::createObject(static_cast<ObjectType>(c.type)));
    ASSERT_TRUE(object);
    // typeid on the dereferenced object gives its dynamic class. A factory that returned a base or
    // sibling class fails here even when the sizes agree.
    EXPECT_EQ(std::type_index(typeid(*object)), c.cls);
    // The number must be `holds` when the row has one, so several numbers can map onto one class.
    // For the EnvironmentVariable rows, 0 is expected whichever number was asked for.
    EXPECT_EQ(static_cast<uint32_t>(object->objectType), c.holds.value_or(c.type));
    EXPECT_EQ(object->headerVersion, c.header == Header2 ? 2 : 1);
    // calculateObjectSize must agree with the number of bytes written below, because those bytes
    // are compared against a buffer of exactly this size.
    EXPECT_EQ(object->calculateObjectSize(), c.size);

    const Bytes bytes = bytesOf(*object);
    const Bytes expected = newObjectBytes(c);
    // ASSERT stops the test on a size mismatch. The two slices below both index at c.header and
    // end(), and would not compare like with like if the lengths differed.
    ASSERT_EQ(bytes.size(), expected.size());
    // Comparing the header and the rest separately makes a failure name the part that differs:
    // header or own fields.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.header), Bytes(expected.begin(), expected.begin() + c.header))
        << "header";
    EXPECT_EQ(Bytes(bytes.begin() + c.header, bytes.end()), Bytes(expected.begin() + c.header, expected.end()))
        << "own fields";

    // Written under its number, as a writer sets it, it reads back as its class.
    object->objectType = static_cast<ObjectType>(c.type);
    // Setting objectType first matters for rows with `holds`. Without it, the bytes would carry 0
    // for an EnvironmentVariable or 55 for J1708MessageKind2 instead of the number under test.
    const Bytes numbered = bytesOf(*object);
    // `good` starts false, so the check below passes only if readObject reports a good stream.
    bool good = false;
    // The object read back must have the same dynamic class. Written again, it must produce
    // exactly `numbered`, so reading and writing agree on every byte of a new object under each of
    // its numbers.
    auto again = readObject(numbered, &good);
    ASSERT_TRUE(again);
    EXPECT_TRUE(good);
    EXPECT_EQ(std::type_index(typeid(*again)), c.cls);
    EXPECT_EQ(bytesOf(*again), numbered);
}

// The lambda names each test after its row's enumerator. GoogleTest requires those names to be
// unique and made of letters, digits and underscores, which every name in the table is.
INSTANTIATE_TEST_SUITE_P(Types, NewObject, ::testing::ValuesIn(newObjectCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The numbers between and beyond those of the table have no class.
TEST(ObjectFactory, EveryOtherNumberMakesNothing) {
    // Every number with a row is skipped. Adding a row for a new class therefore removes its
    // number from this check.
    std::set<uint32_t> known;
    for (const NewObjectCase& c : newObjectCases()) known.insert(c.type);
    // 1000 and 0xFFFFFFFF lie far beyond the table. The loop adds every number from 0 to 140,
    // covering 0, the gaps inside the table and 132 to 140 after its last row.
    std::vector<uint32_t> numbers = {1000, 0xFFFFFFFFu};
    for (uint32_t n = 0; n <= 140; ++n) numbers.push_back(n);
    for (uint32_t n : numbers) {
        if (known.count(n)) continue;
        // Any object the factory wrongly returns is owned and freed by the unique_ptr. The number
        // is streamed into the failure message so the offending value is named.
        std::unique_ptr<ObjectHeaderBase> object(File::createObject(static_cast<ObjectType>(n)));
        EXPECT_EQ(object, nullptr) << n;
    }
}

}  // namespace
