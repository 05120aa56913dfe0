/*
 * Reads or writes a FlexRayV6Message after the object header, field by field in declared order;
 * its 64-byte data area always passes whole, whatever the frame carries.
 */
#include "blf/FlexRayV6Message.h"

namespace blf {

FlexRayV6Message::FlexRayV6Message() : ObjectHeader(ObjectType::FlexRayV6Message) {}

void FlexRayV6Message::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, frameId, headerCrc, frameFlags,
       reserved7, cycle, reserved8, reserved9, reserved10, data);
}

}  // namespace blf
