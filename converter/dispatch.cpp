#include "dispatch.h"

#include "blf/ObjectType.h"
#include "can_encoders.h"
#include "channels.h"

namespace strandel {

void convert_object(pcapng_exporter::PcapngExporter& exporter, blf::ObjectHeaderBase* object, uint64_t startdate) {
    using blf::ObjectType;
    // The factory creates exactly one class per object type, so the type
    // number tells the class. Every `write` takes its own copy of the
    // exporter, holding the mapping list as it is at this object.
    switch (object->objectType) {
    case ObjectType::CanMessage: write(exporter, static_cast<blf::CanMessage*>(object), startdate); break;
    case ObjectType::CanErrorFrame: write(exporter, static_cast<blf::CanErrorFrame*>(object), startdate); break;
    case ObjectType::AppText:
        // This exporter itself, not a copy: the mappings that the metadata
        // adds apply to every object read after this one.
        configure_channels(&exporter, static_cast<blf::AppText*>(object));
        break;
    case ObjectType::CanErrorFrameExt: write(exporter, static_cast<blf::CanErrorFrameExt*>(object), startdate); break;
    case ObjectType::CanMessage2: write(exporter, static_cast<blf::CanMessage2*>(object), startdate); break;
    case ObjectType::CanFdMessage: write(exporter, static_cast<blf::CanFdMessage*>(object), startdate); break;
    case ObjectType::CanFdMessage64: write(exporter, static_cast<blf::CanFdMessage64*>(object), startdate); break;
    case ObjectType::CanFdErrorFrame64:
        write(exporter, static_cast<blf::CanFdErrorFrame64*>(object), startdate);
        break;

    // Still to be converted, once their classes exist in the library:
    //
    // LIN (LinMessage 11, LinCrcError 12, LinReceiveError 14, LinSendError 15,
    // LinSlaveTimeout 16, LinSyncError 18, LinMessage2 57, LinSendError2 58,
    // LinSyncError2 59, LinCrcError2 60, LinReceiveError2 61): fill a
    // pcapng_exporter::frame_header and lin_frame per object and call
    // write_lin on a copy of `exporter`.
    //
    // FlexRay (FlexRayData 29, FlexRaySync 30, FlexRayV6StartCycleEvent 40,
    // FlexRayV6Message 41, FlexRayVFrError 47, FlexRayVFrStatus 48,
    // FlexRayVFrStartCycle 49, FlexRayVFrReceiveMsg 50,
    // FlexRayVFrReceiveMsgEx 66) and Ethernet (EthernetFrame 71,
    // EthernetFrameEx 120, EthernetFrameForwarded 121): one `write` overload
    // per class beside the CAN ones, ending in hand_over or write_packet<T>
    // (encoder.h).

    default: break;  // not converted
    }
}

}  // namespace strandel
