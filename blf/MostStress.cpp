/*
 * Tags the MostHwModeBase layout with the MostStress object type.
 */
#include "blf/MostStress.h"

namespace blf {

MostStress::MostStress() : MostHwModeBase(ObjectType::MostStress) {}

}  // namespace blf
