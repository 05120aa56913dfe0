/*
 * Reads and writes a realtime-clock object: its header, then both reserved words unchanged.
 */
#include "blf/RealtimeClock.h"

namespace blf {

RealtimeClock::RealtimeClock() : ObjectHeader(ObjectType::RealtimeClock) {}

void RealtimeClock::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1, reserved2);
}

}  // namespace blf
