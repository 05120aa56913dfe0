#pragma once

#include "blf/MostHwModeBase.h"

namespace blf {

// The state of a stress test on a MOST bus.
class MostStress : public MostHwModeBase {
public:
    MostStress();
};

}  // namespace blf
