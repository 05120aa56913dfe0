// The object factory: one class per object type number.

#include "blf/File.h"

#include "blf/AppText.h"
#include "blf/AppTrigger.h"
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
#include "blf/DriverOverrun.h"
#include "blf/EnvironmentVariable.h"
#include "blf/EventComment.h"
#include "blf/GlobalMarker.h"
#include "blf/LogContainer.h"
#include "blf/RealtimeClock.h"
#include "blf/RestorePointContainer.h"
#include "blf/SystemVariable.h"
#include "blf/WaterMarkEvent.h"

namespace blf {

ObjectHeaderBase* File::createObject(ObjectType type) {
    switch (type) {
    case ObjectType::CanMessage: return new CanMessage;
    case ObjectType::CanErrorFrame: return new CanErrorFrame;
    case ObjectType::CanOverloadFrame: return new CanOverloadFrame;
    case ObjectType::CanDriverStatistic: return new CanDriverStatistic;
    case ObjectType::AppTrigger: return new AppTrigger;
    case ObjectType::EnvironmentVariableKind1:
    case ObjectType::EnvironmentVariableKind2:
    case ObjectType::EnvironmentVariableKind3:
    case ObjectType::EnvironmentVariableKind4: return new EnvironmentVariable;
    case ObjectType::LogContainer: return new LogContainer;
    case ObjectType::CanDriverError: return new CanDriverError;
    case ObjectType::CanDriverHwSync: return new CanDriverHwSync;
    case ObjectType::RealtimeClock: return new RealtimeClock;
    case ObjectType::AppText: return new AppText;
    case ObjectType::SystemVariable: return new SystemVariable;
    case ObjectType::CanErrorFrameExt: return new CanErrorFrameExt;
    case ObjectType::CanDriverErrorExt: return new CanDriverErrorExt;
    case ObjectType::CanMessage2: return new CanMessage2;
    case ObjectType::DriverOverrun: return new DriverOverrun;
    case ObjectType::EventComment: return new EventComment;
    case ObjectType::GlobalMarker: return new GlobalMarker;
    case ObjectType::CanFdMessage: return new CanFdMessage;
    case ObjectType::CanFdMessage64: return new CanFdMessage64;
    case ObjectType::CanFdErrorFrame64: return new CanFdErrorFrame64;
    case ObjectType::RestorePointContainer: return new RestorePointContainer;
    case ObjectType::DataLostBegin: return new DataLostBegin;
    case ObjectType::DataLostEnd: return new DataLostEnd;
    case ObjectType::WaterMarkEvent: return new WaterMarkEvent;
    case ObjectType::CanSettingChanged: return new CanSettingChanged;
    default: return nullptr;  // no class (yet) for this number: the reader skips the object
    }
}

}  // namespace blf
