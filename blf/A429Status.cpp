/*
 * Serializes an ARINC 429 status: the object header, then channel and eight reserved fields, in
 * disk order.
 */
#include "blf/A429Status.h"

namespace blf {

A429Status::A429Status() : ObjectHeader(ObjectType::A429Status) {}

void A429Status::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8);
}

}  // namespace blf
