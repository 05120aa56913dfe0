/*
 * Routes each BLF object by its type number either to the encoder of its class or, for application
 * text, to the channel configuration. Frame types go through encode, which casts the header to the
 * class that the type names and calls the matching write overload. Those overloads take the
 * exporter by value, so each packet is written with a copy that holds the mappings present at that
 * object. Application text is the one case that changes the exporter itself, so the mappings it
 * adds affect only objects converted later. changes_mappings tells a caller which case an object
 * falls in.
 */
#include "dispatch.h"

#include "blf/ObjectType.h"
#include "can_encoders.h"
#include "channels.h"
#include "ethernet_encoders.h"
#include "flexray_encoders.h"
#include "lin_encoders.h"

namespace strandel {

namespace {

// Every `write` overload takes its own copy of the exporter, holding the
// mapping list as it is at this object.
template <class T>
void encode(const pcapng_exporter::PcapngExporter& exporter, blf::ObjectHeaderBase* object, uint64_t startdate) {
    // T must be the class that the object's type number names, because static_cast does no check
    // of its own. The exporter arrives by const reference and is copied into the by-value
    // parameter of write.
    write(exporter, static_cast<T*>(object), startdate);
}

}  // namespace

// Each case returns at once, so an object gets exactly one handling or none.
void convert_object(pcapng_exporter::PcapngExporter& exporter, blf::ObjectHeaderBase* object, uint64_t startdate) {
    using blf::ObjectType;
    // The factory creates exactly one class per object type, so the type
    // number tells the class.
    switch (object->objectType) {
    case ObjectType::CanMessage: return encode<blf::CanMessage>(exporter, object, startdate);
    case ObjectType::CanErrorFrame: return encode<blf::CanErrorFrame>(exporter, object, startdate);
    // The LIN objects come in two generations, these and the "2" classes further down, and each
    // class has its own write overload.
    case ObjectType::LinMessage: return encode<blf::LinMessage>(exporter, object, startdate);
    case ObjectType::LinCrcError: return encode<blf::LinCrcError>(exporter, object, startdate);
    case ObjectType::LinReceiveError: return encode<blf::LinReceiveError>(exporter, object, startdate);
    case ObjectType::LinSendError: return encode<blf::LinSendError>(exporter, object, startdate);
    case ObjectType::LinSlaveTimeout: return encode<blf::LinSlaveTimeout>(exporter, object, startdate);
    case ObjectType::LinSyncError: return encode<blf::LinSyncError>(exporter, object, startdate);
    // The FlexRay V6 and VFr objects are distinct classes with distinct layouts, so each gets its
    // own case rather than one shared FlexRay case.
    case ObjectType::FlexRayData: return encode<blf::FlexRayData>(exporter, object, startdate);
    case ObjectType::FlexRaySync: return encode<blf::FlexRaySync>(exporter, object, startdate);
    case ObjectType::FlexRayV6StartCycleEvent: return encode<blf::FlexRayV6StartCycleEvent>(exporter, object, startdate);
    case ObjectType::FlexRayV6Message: return encode<blf::FlexRayV6Message>(exporter, object, startdate);
    case ObjectType::FlexRayVFrError: return encode<blf::FlexRayVFrError>(exporter, object, startdate);
    case ObjectType::FlexRayVFrStatus: return encode<blf::FlexRayVFrStatus>(exporter, object, startdate);
    case ObjectType::FlexRayVFrStartCycle: return encode<blf::FlexRayVFrStartCycle>(exporter, object, startdate);
    case ObjectType::FlexRayVFrReceiveMsg: return encode<blf::FlexRayVFrReceiveMsg>(exporter, object, startdate);
    case ObjectType::LinMessage2: return encode<blf::LinMessage2>(exporter, object, startdate);
    case ObjectType::LinSendError2: return encode<blf::LinSendError2>(exporter, object, startdate);
    case ObjectType::LinSyncError2: return encode<blf::LinSyncError2>(exporter, object, startdate);
    case ObjectType::LinCrcError2: return encode<blf::LinCrcError2>(exporter, object, startdate);
    case ObjectType::LinReceiveError2: return encode<blf::LinReceiveError2>(exporter, object, startdate);
    case ObjectType::AppText:
        // This exporter itself, not a copy: the mappings that the metadata
        // adds apply to every object read after this one.
        return configure_channels(&exporter, static_cast<blf::AppText*>(object));
    case ObjectType::FlexRayVFrReceiveMsgEx: return encode<blf::FlexRayVFrReceiveMsgEx>(exporter, object, startdate);
    case ObjectType::EthernetFrame: return encode<blf::EthernetFrame>(exporter, object, startdate);
    case ObjectType::CanErrorFrameExt: return encode<blf::CanErrorFrameExt>(exporter, object, startdate);
    case ObjectType::CanMessage2: return encode<blf::CanMessage2>(exporter, object, startdate);
    case ObjectType::CanFdMessage: return encode<blf::CanFdMessage>(exporter, object, startdate);
    case ObjectType::CanFdMessage64: return encode<blf::CanFdMessage64>(exporter, object, startdate);
    case ObjectType::CanFdErrorFrame64: return encode<blf::CanFdErrorFrame64>(exporter, object, startdate);
    case ObjectType::EthernetFrameEx: return encode<blf::EthernetFrameEx>(exporter, object, startdate);
    case ObjectType::EthernetFrameForwarded: return encode<blf::EthernetFrameForwarded>(exporter, object, startdate);

    default: return;  // not converted
    }
}

// This is true exactly for the one type that convert_object hands to configure_channels with the
// exporter itself. Every other type is either written through a copy or passed over.
bool changes_mappings(const blf::ObjectHeaderBase& object) { return object.objectType == blf::ObjectType::AppText; }

}  // namespace strandel
