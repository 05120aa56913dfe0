/*
 * Gives MostPkt2 its own object type over the version-2 packet layout.
 */
#include "blf/MostPkt2.h"

namespace blf {

MostPkt2::MostPkt2() : MostPktBase(ObjectType::MostPkt2) {}

}  // namespace blf
