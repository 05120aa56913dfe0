#include "blf/GlobalMarker.h"

namespace blf {

GlobalMarker::GlobalMarker() : ObjectHeader(ObjectType::GlobalMarker) {}

void GlobalMarker::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4, reserved5, reserved6);
    ar(text1Length, text2Length, text3Length, reserved7, reserved8);
    ar.stated(text1, text1Length);
    ar.stated(text2, text2Length);
    ar.stated(text3, text3Length);
}

}  // namespace blf
