#pragma once

#include "blf/MostSpyBase.h"

namespace blf {

// A MOST control message as a spy on the bus saw it.
class MostSpy : public MostSpyBase {
public:
    MostSpy();
};

}  // namespace blf
