/*
 * Serializes an ARINC 429 error: the object header, then channel and six reserved fields, in disk
 * order.
 */
#include "blf/A429Error.h"

namespace blf {

A429Error::A429Error() : ObjectHeader(ObjectType::A429Error) {}

void A429Error::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6);
}

}  // namespace blf
