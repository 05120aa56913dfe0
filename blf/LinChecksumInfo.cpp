/*
 * Serializes LIN checksum information: header, channel, then reserved fields unchanged.
 */
#include "blf/LinChecksumInfo.h"

namespace blf {

LinChecksumInfo::LinChecksumInfo() : ObjectHeader(ObjectType::LinChecksumInfo) {}

void LinChecksumInfo::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3);
}

}  // namespace blf
