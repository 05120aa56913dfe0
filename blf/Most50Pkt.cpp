/*
 * Tags the shared MOST50 message layout with the Most50Pkt object type.
 */
#include "blf/Most50Pkt.h"

namespace blf {

Most50Pkt::Most50Pkt() : Most50MessageBase(ObjectType::Most50Pkt) {}

}  // namespace blf
