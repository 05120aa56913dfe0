#pragma once

#include "blf/MostHwModeBase.h"

namespace blf {

// A change on the electrical control line of a MOST bus.
class MostEcl : public MostHwModeBase {
public:
    MostEcl();
};

}  // namespace blf
