/*
 * Reads or writes a driver-overrun object: the common header, then eight reserved bytes kept
 * unchanged.
 */
#include "blf/DriverOverrun.h"

namespace blf {

DriverOverrun::DriverOverrun() : ObjectHeader(ObjectType::DriverOverrun) {}

void DriverOverrun::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1, reserved2, reserved3);
}

}  // namespace blf
