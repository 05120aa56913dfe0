#include "blf/CanSettingChanged.h"

namespace blf {

CanSettingChanged::CanSettingChanged() : ObjectHeader(ObjectType::CanSettingChanged) {}

void CanSettingChanged::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2);
    ar.rest(reserved2.extReservedData);
}

}  // namespace blf
