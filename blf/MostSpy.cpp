/*
 * Gives MostSpy its object type over the MostSpyBase layout.
 */
#include "blf/MostSpy.h"

namespace blf {

MostSpy::MostSpy() : MostSpyBase(ObjectType::MostSpy) {}

}  // namespace blf
