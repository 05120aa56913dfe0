// The object factory: one class per object type number.

#include "blf/File.h"

#include <array>
#include <memory>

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

namespace blf {

// Returns a new object of the class for a type number, carrying its constructor's defaults, or
// nullptr; the caller owns it, as classInfo shows by wrapping each result in a unique_ptr. Reading
// later overwrites those defaults, base header included, with what the file holds.
ObjectHeaderBase* File::createObject(ObjectType type) {
    switch (type) {
    // Each case names a class that is built without arguments; the class passes its own type
    // number on to its base, as the MOST classes shown here do.
    case ObjectType::CanMessage: return new CanMessage;
    case ObjectType::CanErrorFrame: return new CanErrorFrame;
    case ObjectType::CanOverloadFrame: return new CanOverloadFrame;
    case ObjectType::CanDriverStatistic: return new CanDriverStatistic;
    case ObjectType::AppTrigger: return new AppTrigger;
    // These four numbers share one class, so classInfo records the same layout for each of them;
    // after reading, objectType holds whichever number the file's base header carried, since
    // serialize decodes it from the bytes.
    case ObjectType::EnvironmentVariableKind1: return new EnvironmentVariable;
    case ObjectType::EnvironmentVariableKind2: return new EnvironmentVariable;
    case ObjectType::EnvironmentVariableKind3: return new EnvironmentVariable;
    case ObjectType::EnvironmentVariableKind4: return new EnvironmentVariable;
    case ObjectType::LogContainer: return new LogContainer;
    case ObjectType::LinMessage: return new LinMessage;
    case ObjectType::LinCrcError: return new LinCrcError;
    case ObjectType::LinDlcInfo: return new LinDlcInfo;
    case ObjectType::LinReceiveError: return new LinReceiveError;
    case ObjectType::LinSendError: return new LinSendError;
    case ObjectType::LinSlaveTimeout: return new LinSlaveTimeout;
    case ObjectType::LinSchedulerModeChange: return new LinSchedulerModeChange;
    case ObjectType::LinSyncError: return new LinSyncError;
    case ObjectType::LinBaudrateEvent: return new LinBaudrateEvent;
    case ObjectType::LinSleepModeEvent: return new LinSleepModeEvent;
    case ObjectType::LinWakeupEvent: return new LinWakeupEvent;
    // MostSpy uses MostSpyBase over the version-1 header, so classInfo records a header size of 16
    // + 16 = 32 bytes for it, and it is not padded.
    case ObjectType::MostSpy: return new MostSpy;
    case ObjectType::MostCtrl: return new MostCtrl;
    case ObjectType::MostLightLock: return new MostLightLock;
    // MostStatistic is MostStatisticBase over the version-1 header, which gives a header size of
    // 32; MostStatisticEx and MostSystemEvent below take the same fields over the version-2
    // header, which gives 40.
    case ObjectType::MostStatistic: return new MostStatistic;
    case ObjectType::FlexRayData: return new FlexRayData;
    case ObjectType::FlexRaySync: return new FlexRaySync;
    case ObjectType::CanDriverError: return new CanDriverError;
    case ObjectType::MostPkt: return new MostPkt;
    // MostPkt2 is MostPktBase over the version-2 header, and that base returns true from padded(),
    // so classInfo marks it padded and reading and writing skip or append objectSize % 4 bytes
    // after it.
    case ObjectType::MostPkt2: return new MostPkt2;
    case ObjectType::MostHwMode: return new MostHwMode;
    // MostReg and MostTrigger derive from ObjectHeader2 directly and keep the base's padded() of
    // false, so their header size is 40 and no padding follows them.
    case ObjectType::MostReg: return new MostReg;
    case ObjectType::MostGenReg: return new MostGenReg;
    case ObjectType::MostNetState: return new MostNetState;
    case ObjectType::MostDataLost: return new MostDataLost;
    case ObjectType::MostTrigger: return new MostTrigger;
    case ObjectType::FlexRayV6StartCycleEvent: return new FlexRayV6StartCycleEvent;
    case ObjectType::FlexRayV6Message: return new FlexRayV6Message;
    case ObjectType::LinChecksumInfo: return new LinChecksumInfo;
    case ObjectType::LinSpikeEvent: return new LinSpikeEvent;
    case ObjectType::CanDriverHwSync: return new CanDriverHwSync;
    case ObjectType::FlexRayStatusEvent: return new FlexRayStatusEvent;
    case ObjectType::GpsEvent: return new GpsEvent;
    case ObjectType::FlexRayVFrError: return new FlexRayVFrError;
    case ObjectType::FlexRayVFrStatus: return new FlexRayVFrStatus;
    case ObjectType::FlexRayVFrStartCycle: return new FlexRayVFrStartCycle;
    case ObjectType::FlexRayVFrReceiveMsg: return new FlexRayVFrReceiveMsg;
    case ObjectType::RealtimeClock: return new RealtimeClock;
    case ObjectType::LinStatisticEvent: return new LinStatisticEvent;
    // Two numbers share J1708Message, as with the environment variables above: the layout is the
    // same and only the decoded objectType differs.
    case ObjectType::J1708MessageKind1: return new J1708Message;
    case ObjectType::J1708MessageKind2: return new J1708Message;
    case ObjectType::LinMessage2: return new LinMessage2;
    case ObjectType::LinSendError2: return new LinSendError2;
    case ObjectType::LinSyncError2: return new LinSyncError2;
    case ObjectType::LinCrcError2: return new LinCrcError2;
    case ObjectType::LinReceiveError2: return new LinReceiveError2;
    case ObjectType::LinWakeupEvent2: return new LinWakeupEvent2;
    case ObjectType::LinSpikeEvent2: return new LinSpikeEvent2;
    case ObjectType::LinLongDomSignalEvent: return new LinLongDomSignalEvent;
    case ObjectType::AppText: return new AppText;
    case ObjectType::FlexRayVFrReceiveMsgEx: return new FlexRayVFrReceiveMsgEx;
    // MostStatisticEx and MostSystemEvent are distinct classes with identical
    // MostStatisticBase<ObjectHeader2> fields, so their classInfo entries come out alike under
    // separate numbers.
    case ObjectType::MostStatisticEx: return new MostStatisticEx;
    // MostTxLight takes the light-lock layout over the version-2 header.
    case ObjectType::MostTxLight: return new MostTxLight;
    case ObjectType::MostAllocTab: return new MostAllocTab;
    case ObjectType::MostStress: return new MostStress;
    case ObjectType::EthernetFrame: return new EthernetFrame;
    case ObjectType::SystemVariable: return new SystemVariable;
    case ObjectType::CanErrorFrameExt: return new CanErrorFrameExt;
    case ObjectType::CanDriverErrorExt: return new CanDriverErrorExt;
    case ObjectType::LinLongDomSignalEvent2: return new LinLongDomSignalEvent2;
    case ObjectType::Most150Message: return new Most150Message;
    case ObjectType::Most150Pkt: return new Most150Pkt;
    case ObjectType::MostEthernetPkt: return new MostEthernetPkt;
    case ObjectType::Most150MessageFragment: return new Most150MessageFragment;
    case ObjectType::Most150PktFragment: return new Most150PktFragment;
    case ObjectType::MostEthernetPktFragment: return new MostEthernetPktFragment;
    case ObjectType::MostSystemEvent: return new MostSystemEvent;
    case ObjectType::Most150AllocTab: return new Most150AllocTab;
    case ObjectType::Most50Message: return new Most50Message;
    case ObjectType::Most50Pkt: return new Most50Pkt;
    case ObjectType::CanMessage2: return new CanMessage2;
    case ObjectType::LinUnexpectedWakeup: return new LinUnexpectedWakeup;
    case ObjectType::LinShortOrSlowResponse: return new LinShortOrSlowResponse;
    case ObjectType::LinDisturbanceEvent: return new LinDisturbanceEvent;
    case ObjectType::SerialEvent: return new SerialEvent;
    case ObjectType::DriverOverrun: return new DriverOverrun;
    case ObjectType::EventComment: return new EventComment;
    case ObjectType::WlanFrame: return new WlanFrame;
    case ObjectType::WlanStatistic: return new WlanStatistic;
    case ObjectType::MostEcl: return new MostEcl;
    case ObjectType::GlobalMarker: return new GlobalMarker;
    case ObjectType::AfdxFrame: return new AfdxFrame;
    case ObjectType::AfdxStatistic: return new AfdxStatistic;
    case ObjectType::KLineStatusEvent: return new KLineStatusEvent;
    case ObjectType::CanFdMessage: return new CanFdMessage;
    case ObjectType::CanFdMessage64: return new CanFdMessage64;
    case ObjectType::EthernetRxError: return new EthernetRxError;
    case ObjectType::EthernetStatus: return new EthernetStatus;
    case ObjectType::CanFdErrorFrame64: return new CanFdErrorFrame64;
    case ObjectType::LinShortOrSlowResponse2: return new LinShortOrSlowResponse2;
    case ObjectType::AfdxStatus: return new AfdxStatus;
    case ObjectType::AfdxBusStatistic: return new AfdxBusStatistic;
    case ObjectType::AfdxErrorEvent: return new AfdxErrorEvent;
    case ObjectType::A429Error: return new A429Error;
    case ObjectType::A429Status: return new A429Status;
    case ObjectType::A429BusStatistic: return new A429BusStatistic;
    case ObjectType::A429Message: return new A429Message;
    case ObjectType::EthernetStatistic: return new EthernetStatistic;
    case ObjectType::RestorePointContainer: return new RestorePointContainer;
    case ObjectType::TestStructure: return new TestStructure;
    case ObjectType::DiagRequestInterpretation: return new DiagRequestInterpretation;
    case ObjectType::EthernetFrameEx: return new EthernetFrameEx;
    case ObjectType::EthernetFrameForwarded: return new EthernetFrameForwarded;
    case ObjectType::EthernetErrorEx: return new EthernetErrorEx;
    case ObjectType::EthernetErrorForwarded: return new EthernetErrorForwarded;
    case ObjectType::FunctionBus: return new FunctionBus;
    case ObjectType::DataLostBegin: return new DataLostBegin;
    case ObjectType::DataLostEnd: return new DataLostEnd;
    case ObjectType::WaterMarkEvent: return new WaterMarkEvent;
    case ObjectType::TriggerCondition: return new TriggerCondition;
    case ObjectType::CanSettingChanged: return new CanSettingChanged;
    case ObjectType::DistributedObjectMember: return new DistributedObjectMember;
    // AttributeEvent is the last case, and classInfo sizes its table up to this number; a class
    // with a higher number would be created here but would get only the empty entry from classInfo
    // until that bound is moved.
    case ObjectType::AttributeEvent: return new AttributeEvent;
    // classInfo also relies on this nullptr: such a number keeps its value-initialized entry in
    // the table.
    default: return nullptr;  // no class for this number: the reader skips the object
    }
}

// Looks up facts per type number that need no file: whether the number has a class, its header
// size, whether it is padded, and the size a FieldBounder measures from its declared fields. The
// table is built on the first call from one throwaway object per number, and later calls only
// index it. Numbers that createObject does not know, and numbers beyond the table, get an
// all-default entry.
const ObjectClassInfo& File::classInfo(ObjectType type) {
    // Every number up to the highest that has a class.
    constexpr size_t Types = static_cast<size_t>(ObjectType::AttributeEvent) + 1;
    // Worked out once, from a fresh object of every class.
    static const std::array<ObjectClassInfo, Types> table = [] {
        // Value-initialized, so a number without a class keeps a zeroed entry rather than the
        // true-marked one written below.
        std::array<ObjectClassInfo, Types> infos{};
        // Every number from 0 to AttributeEvent's is tried, including those without a case; each
        // try allocates and destroys one object, and only while the table is built.
        for (size_t t = 0; t < Types; ++t) {
            // The unique_ptr owns createObject's result, so the object is freed at the end of each
            // pass, including when it is skipped.
            const std::unique_ptr<ObjectHeaderBase> object(createObject(static_cast<ObjectType>(t)));
            if (!object) continue;
            FieldBounder bounder;
            // Running the class's own field list through a FieldBounder measures the fields of a
            // fresh object, with the values its constructor leaves.
            object->serialize(bounder);
            // Fields that newer writers append to a layout.
            bounder.zeros(Archive::UncountedPartAllowance);
            // For example, MostPkt2 gives a header size of 16 + 24 = 40 and padded true;
            // MostStatistic gives 16 + 16 = 32 and padded false.
            infos[t] = ObjectClassInfo{true, object->calculateHeaderSize(), object->padded(), bounder.size()};
        }
        return infos;
    }();
    // A static empty entry, so the reference returned for an unknown number stays valid for the
    // program's life, like the table's entries.
    static const ObjectClassInfo none{};
    const auto index = static_cast<size_t>(type);
    // A number one past AttributeEvent's equals Types and so falls to none.
    return index < Types ? table[index] : none;
}

}  // namespace blf
