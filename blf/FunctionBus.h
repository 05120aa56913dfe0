#pragma once

#include "blf/FunctionBusBase.h"

namespace blf {

// A function bus event; its text and data are carried as they are.
class FunctionBus : public FunctionBusBase {
public:
    FunctionBus();
};

}  // namespace blf
