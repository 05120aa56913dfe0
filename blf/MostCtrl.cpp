/*
 * Tags the shared MostSpyBase layout with the MostCtrl object type.
 */
#include "blf/MostCtrl.h"

namespace blf {

MostCtrl::MostCtrl() : MostSpyBase(ObjectType::MostCtrl) {}

}  // namespace blf
