/*
 * Tags the shared MOST150 message layout with the Most150Pkt object type.
 */
#include "blf/Most150Pkt.h"

namespace blf {

Most150Pkt::Most150Pkt() : Most150MessageBase(ObjectType::Most150Pkt) {}

}  // namespace blf
