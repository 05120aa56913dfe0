/*
 * Tags the light-and-lock layout, placed after a version-1 header, with the MostLightLock object
 * type.
 */
#include "blf/MostLightLock.h"

namespace blf {

MostLightLock::MostLightLock() : MostLightLockBase(ObjectType::MostLightLock) {}

}  // namespace blf
