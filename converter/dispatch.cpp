#include "dispatch.h"

#include "blf/ObjectType.h"
#include "can_encoders.h"
#include "ethernet_encoders.h"
#include "flexray_encoders.h"

namespace strandel {

void convert_object(pcapng_exporter::PcapngExporter& exporter, blf::ObjectHeaderBase* object, uint64_t startdate) {
    using blf::ObjectType;
    // The factory creates exactly one class per object type, so the type
    // number tells the class. Every `write` takes its own copy of the
    // exporter, holding the mapping list as it is at this object.
    switch (object->objectType) {
    case ObjectType::CanMessage: write(exporter, static_cast<blf::CanMessage*>(object), startdate); break;
    case ObjectType::CanErrorFrame: write(exporter, static_cast<blf::CanErrorFrame*>(object), startdate); break;
    case ObjectType::FlexRayData: write(exporter, static_cast<blf::FlexRayData*>(object), startdate); break;
    case ObjectType::FlexRaySync: write(exporter, static_cast<blf::FlexRaySync*>(object), startdate); break;
    case ObjectType::FlexRayV6StartCycleEvent:
        write(exporter, static_cast<blf::FlexRayV6StartCycleEvent*>(object), startdate);
        break;
    case ObjectType::FlexRayV6Message: write(exporter, static_cast<blf::FlexRayV6Message*>(object), startdate); break;
    case ObjectType::FlexRayVFrError: write(exporter, static_cast<blf::FlexRayVFrError*>(object), startdate); break;
    case ObjectType::FlexRayVFrStatus: write(exporter, static_cast<blf::FlexRayVFrStatus*>(object), startdate); break;
    case ObjectType::FlexRayVFrStartCycle:
        write(exporter, static_cast<blf::FlexRayVFrStartCycle*>(object), startdate);
        break;
    case ObjectType::FlexRayVFrReceiveMsg:
        write(exporter, static_cast<blf::FlexRayVFrReceiveMsg*>(object), startdate);
        break;
    case ObjectType::FlexRayVFrReceiveMsgEx:
        write(exporter, static_cast<blf::FlexRayVFrReceiveMsgEx*>(object), startdate);
        break;
    case ObjectType::EthernetFrame: write(exporter, static_cast<blf::EthernetFrame*>(object), startdate); break;
    case ObjectType::CanErrorFrameExt: write(exporter, static_cast<blf::CanErrorFrameExt*>(object), startdate); break;
    case ObjectType::CanMessage2: write(exporter, static_cast<blf::CanMessage2*>(object), startdate); break;
    case ObjectType::CanFdMessage: write(exporter, static_cast<blf::CanFdMessage*>(object), startdate); break;
    case ObjectType::CanFdMessage64: write(exporter, static_cast<blf::CanFdMessage64*>(object), startdate); break;
    case ObjectType::CanFdErrorFrame64:
        write(exporter, static_cast<blf::CanFdErrorFrame64*>(object), startdate);
        break;
    case ObjectType::EthernetFrameEx: write(exporter, static_cast<blf::EthernetFrameEx*>(object), startdate); break;
    case ObjectType::EthernetFrameForwarded:
        write(exporter, static_cast<blf::EthernetFrameForwarded*>(object), startdate);
        break;

    // Still to be converted, once their classes exist in the library:
    //
    // LIN (LinMessage 11, LinCrcError 12, LinReceiveError 14, LinSendError 15,
    // LinSlaveTimeout 16, LinSyncError 18, LinMessage2 57, LinSendError2 58,
    // LinSyncError2 59, LinCrcError2 60, LinReceiveError2 61): fill a
    // pcapng_exporter::frame_header and lin_frame per object and call
    // write_lin on a copy of `exporter`.
    //
    // Channel metadata (AppText 65): configure_channels(&exporter, object)
    // gets this exporter itself, not a copy, so that the mappings it appends
    // apply to every object read after this one.

    default: break;  // not converted
    }
}

}  // namespace strandel
