/*
 * Constructs a distributed-object member; it only fixes the object type and inherits everything
 * else.
 */
#include "blf/DistributedObjectMember.h"

namespace blf {

DistributedObjectMember::DistributedObjectMember() : FunctionBusBase(ObjectType::DistributedObjectMember) {}

}  // namespace blf
