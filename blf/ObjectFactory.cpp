// The object factory: one class per object type number.

#include "blf/File.h"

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

ObjectHeaderBase* File::createObject(ObjectType type) {
    switch (type) {
    case ObjectType::CanMessage: return new CanMessage;
    case ObjectType::CanErrorFrame: return new CanErrorFrame;
    case ObjectType::CanOverloadFrame: return new CanOverloadFrame;
    case ObjectType::CanDriverStatistic: return new CanDriverStatistic;
    case ObjectType::AppTrigger: return new AppTrigger;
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
    case ObjectType::FlexRayData: return new FlexRayData;
    case ObjectType::FlexRaySync: return new FlexRaySync;
    case ObjectType::CanDriverError: return new CanDriverError;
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
    case ObjectType::EthernetFrame: return new EthernetFrame;
    case ObjectType::SystemVariable: return new SystemVariable;
    case ObjectType::CanErrorFrameExt: return new CanErrorFrameExt;
    case ObjectType::CanDriverErrorExt: return new CanDriverErrorExt;
    case ObjectType::LinLongDomSignalEvent2: return new LinLongDomSignalEvent2;
    case ObjectType::CanMessage2: return new CanMessage2;
    case ObjectType::LinUnexpectedWakeup: return new LinUnexpectedWakeup;
    case ObjectType::LinShortOrSlowResponse: return new LinShortOrSlowResponse;
    case ObjectType::LinDisturbanceEvent: return new LinDisturbanceEvent;
    case ObjectType::SerialEvent: return new SerialEvent;
    case ObjectType::DriverOverrun: return new DriverOverrun;
    case ObjectType::EventComment: return new EventComment;
    case ObjectType::WlanFrame: return new WlanFrame;
    case ObjectType::WlanStatistic: return new WlanStatistic;
    case ObjectType::GlobalMarker: return new GlobalMarker;
    case ObjectType::KLineStatusEvent: return new KLineStatusEvent;
    case ObjectType::CanFdMessage: return new CanFdMessage;
    case ObjectType::CanFdMessage64: return new CanFdMessage64;
    case ObjectType::EthernetRxError: return new EthernetRxError;
    case ObjectType::EthernetStatus: return new EthernetStatus;
    case ObjectType::CanFdErrorFrame64: return new CanFdErrorFrame64;
    case ObjectType::LinShortOrSlowResponse2: return new LinShortOrSlowResponse2;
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
    case ObjectType::AttributeEvent: return new AttributeEvent;
    default: return nullptr;  // no class for this number: the reader skips the object
    }
}

}  // namespace blf
