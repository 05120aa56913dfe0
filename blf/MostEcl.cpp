/*
 * Tags the shared MostHwModeBase layout with the MostEcl object type.
 */
#include "blf/MostEcl.h"

namespace blf {

MostEcl::MostEcl() : MostHwModeBase(ObjectType::MostEcl) {}

}  // namespace blf
