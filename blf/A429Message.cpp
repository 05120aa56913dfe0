/*
 * Serializes an ARINC 429 message as the object header followed directly by seventeen reserved
 * fields, so the same list drives reading, writing and sizing.
 */
#include "blf/A429Message.h"

namespace blf {

A429Message::A429Message() : ObjectHeader(ObjectType::A429Message) {}

void A429Message::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9, reserved10,
       reserved11, reserved12, reserved13, reserved14, reserved15, reserved16, reserved17);
}

}  // namespace blf
