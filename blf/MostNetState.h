#pragma once

#include "blf/MostHwModeBase.h"

namespace blf {

// A change of the network state of a MOST bus.
class MostNetState : public MostHwModeBase {
public:
    MostNetState();
};

}  // namespace blf
