/*
 * Serializes a LIN frame from its header and fixed fields, with a trailing extension word kept
 * only when the object has room for it.
 */
#include "blf/LinMessage.h"

namespace blf {

LinMessage::LinMessage() : ObjectHeader(ObjectType::LinMessage) {}

void LinMessage::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, id, reserved1, data, reserved2, reserved3, reserved4, reserved5, checksum, reserved6, reserved7);
    if (ar.optional(hasExtension, sizeof extension)) ar(extension);
}

}  // namespace blf
