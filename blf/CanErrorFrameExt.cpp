/*
 * Serialises an extended CAN error frame: header, fixed fields, then data taking every byte left
 * in the object.
 */
#include "blf/CanErrorFrameExt.h"

namespace blf {

CanErrorFrameExt::CanErrorFrameExt() : ObjectHeader(ObjectType::CanErrorFrameExt) {}

void CanErrorFrameExt::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, length, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8,
       reserved9);
    ar.rest(data);
}

}  // namespace blf
