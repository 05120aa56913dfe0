#include "dispatch.h"

#include "blf/ObjectType.h"
#include "can_encoders.h"
#include "lin_encoders.h"

namespace strandel {

void convert_object(pcapng_exporter::PcapngExporter& exporter, blf::ObjectHeaderBase* object, uint64_t startdate) {
    using blf::ObjectType;
    // The factory creates exactly one class per object type, so the type
    // number tells the class. Every `write` takes its own copy of the
    // exporter, holding the mapping list as it is at this object.
    switch (object->objectType) {
    case ObjectType::CanMessage: write(exporter, static_cast<blf::CanMessage*>(object), startdate); break;
    case ObjectType::CanErrorFrame: write(exporter, static_cast<blf::CanErrorFrame*>(object), startdate); break;
    case ObjectType::LinMessage: write(exporter, static_cast<blf::LinMessage*>(object), startdate); break;
    case ObjectType::LinCrcError: write(exporter, static_cast<blf::LinCrcError*>(object), startdate); break;
    case ObjectType::LinReceiveError: write(exporter, static_cast<blf::LinReceiveError*>(object), startdate); break;
    case ObjectType::LinSendError: write(exporter, static_cast<blf::LinSendError*>(object), startdate); break;
    case ObjectType::LinSlaveTimeout: write(exporter, static_cast<blf::LinSlaveTimeout*>(object), startdate); break;
    case ObjectType::LinSyncError: write(exporter, static_cast<blf::LinSyncError*>(object), startdate); break;
    case ObjectType::LinMessage2: write(exporter, static_cast<blf::LinMessage2*>(object), startdate); break;
    case ObjectType::LinSendError2: write(exporter, static_cast<blf::LinSendError2*>(object), startdate); break;
    case ObjectType::LinSyncError2: write(exporter, static_cast<blf::LinSyncError2*>(object), startdate); break;
    case ObjectType::LinCrcError2: write(exporter, static_cast<blf::LinCrcError2*>(object), startdate); break;
    case ObjectType::LinReceiveError2: write(exporter, static_cast<blf::LinReceiveError2*>(object), startdate); break;
    case ObjectType::CanErrorFrameExt: write(exporter, static_cast<blf::CanErrorFrameExt*>(object), startdate); break;
    case ObjectType::CanMessage2: write(exporter, static_cast<blf::CanMessage2*>(object), startdate); break;
    case ObjectType::CanFdMessage: write(exporter, static_cast<blf::CanFdMessage*>(object), startdate); break;
    case ObjectType::CanFdMessage64: write(exporter, static_cast<blf::CanFdMessage64*>(object), startdate); break;
    case ObjectType::CanFdErrorFrame64:
        write(exporter, static_cast<blf::CanFdErrorFrame64*>(object), startdate);
        break;

    // Still to be converted, once their classes exist in the library:
    //
    // FlexRay (FlexRayData 29, FlexRaySync 30, FlexRayV6StartCycleEvent 40,
    // FlexRayV6Message 41, FlexRayVFrError 47, FlexRayVFrStatus 48,
    // FlexRayVFrStartCycle 49, FlexRayVFrReceiveMsg 50,
    // FlexRayVFrReceiveMsgEx 66) and Ethernet (EthernetFrame 71,
    // EthernetFrameEx 120, EthernetFrameForwarded 121): one `write` overload
    // per class beside the CAN ones, ending in hand_over or write_packet<T>
    // (encoder.h).
    //
    // Channel metadata (AppText 65): configure_channels(&exporter, object)
    // gets this exporter itself, not a copy, so that the mappings it appends
    // apply to every object read after this one.

    default: break;  // not converted
    }
}

}  // namespace strandel
