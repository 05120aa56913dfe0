/*
 * Serializes LIN DLC information: header, channel, then reserved fields.
 */
#include "blf/LinDlcInfo.h"

namespace blf {

LinDlcInfo::LinDlcInfo() : ObjectHeader(ObjectType::LinDlcInfo) {}

void LinDlcInfo::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3);
}

}  // namespace blf
