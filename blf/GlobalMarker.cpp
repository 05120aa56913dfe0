/*
 * Serializes a global marker: fixed fields, the three text lengths, two more fixed fields, then
 * the three texts; every length and text call gets textsCut, which picks stated or derived
 * lengths.
 */
#include "blf/GlobalMarker.h"

namespace blf {

GlobalMarker::GlobalMarker() : ObjectHeader(ObjectType::GlobalMarker) {}

void GlobalMarker::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4, reserved5, reserved6);
    ar.statedLengthOf(text1Length, text1, textsCut);
    ar.statedLengthOf(text2Length, text2, textsCut);
    ar.statedLengthOf(text3Length, text3, textsCut);
    ar(reserved7, reserved8);
    ar.stated(text1, text1Length, textsCut);
    ar.stated(text2, text2Length, textsCut);
    ar.stated(text3, text3Length, textsCut);
}

}  // namespace blf
