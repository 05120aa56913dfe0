/*
 * Tags the MostPktBase layout, placed after a version-1 header, with the MostPkt object type.
 */
#include "blf/MostPkt.h"

namespace blf {

MostPkt::MostPkt() : MostPktBase(ObjectType::MostPkt) {}

}  // namespace blf
