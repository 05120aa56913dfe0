/*
 * Serialises a CAN frame whose data takes every byte left except the last eight, which the four
 * reserved fields fill.
 */
#include "blf/CanMessage2.h"

namespace blf {

CanMessage2::CanMessage2() : ObjectHeader(ObjectType::CanMessage2) {}

void CanMessage2::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, flags, dlc, id);
    ar.rest(data, 8);
    ar(reserved1, reserved2, reserved3, reserved4);
}

}  // namespace blf
