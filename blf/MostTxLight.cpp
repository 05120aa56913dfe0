/*
 * Tags the version-2 light-lock layout with MostTxLight's object type.
 */
#include "blf/MostTxLight.h"

namespace blf {

MostTxLight::MostTxLight() : MostLightLockBase(ObjectType::MostTxLight) {}

}  // namespace blf
