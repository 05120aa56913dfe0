/*
 * Serializes an application trigger: the object header, then five reserved fields carried
 * unchanged.
 */
#include "blf/AppTrigger.h"

namespace blf {

AppTrigger::AppTrigger() : ObjectHeader(ObjectType::AppTrigger) {}

void AppTrigger::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4, reserved5);
}

}  // namespace blf
