/*
 * Tags the shared MostHwModeBase layout with the MostNetState object type.
 */
#include "blf/MostNetState.h"

namespace blf {

MostNetState::MostNetState() : MostHwModeBase(ObjectType::MostNetState) {}

}  // namespace blf
