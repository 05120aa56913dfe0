#pragma once

#include "blf/MostHwModeBase.h"

namespace blf {

// A change of the hardware mode of a MOST interface.
class MostHwMode : public MostHwModeBase {
public:
    MostHwMode();
};

}  // namespace blf
