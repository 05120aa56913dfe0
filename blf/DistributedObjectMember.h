#pragma once

#include "blf/FunctionBusBase.h"

namespace blf {

// A member of a distributed object; its text and data are carried as they
// are.
class DistributedObjectMember : public FunctionBusBase {
public:
    DistributedObjectMember();
};

}  // namespace blf
