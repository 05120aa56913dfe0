/*
 * Serializes a LIN send error: header, LIN message descriptor, eight reserved fields, then the
 * extension only when ar.optional admits it.
 */
#include "blf/LinSendError2.h"

namespace blf {

LinSendError2::LinSendError2() : ObjectWithRecord(ObjectType::LinSendError2, 1) {}

void LinSendError2::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    LinMessageDescriptor::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8);
    if (ar.optional(hasExtension, sizeof extension)) ar(extension);
}

}  // namespace blf
