/*
 * Tags the shared MostHwModeBase layout with the MostHwMode object type.
 */
#include "blf/MostHwMode.h"

namespace blf {

MostHwMode::MostHwMode() : MostHwModeBase(ObjectType::MostHwMode) {}

}  // namespace blf
