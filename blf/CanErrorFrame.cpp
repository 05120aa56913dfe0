/*
 * Serialises a CAN error frame; the 32-bit extension is read or written only when length is not
 * zero.
 */
#include "blf/CanErrorFrame.h"

namespace blf {

CanErrorFrame::CanErrorFrame() : ObjectHeader(ObjectType::CanErrorFrame) {}

void CanErrorFrame::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, length);
    if (length != 0) ar(extension);
}

}  // namespace blf
