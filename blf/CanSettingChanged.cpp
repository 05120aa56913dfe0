#include "blf/CanSettingChanged.h"

namespace blf {

CanSettingChanged::CanSettingChanged() : ObjectHeader(ObjectType::CanSettingChanged) {}

void CanSettingChanged::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    // The record takes every byte after the first two fields.
    ar(channel, reserved1, reserved2);
}

}  // namespace blf
