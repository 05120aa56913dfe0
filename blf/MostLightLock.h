#pragma once

#include "blf/MostLightLockBase.h"

namespace blf {

// The light and lock state of a MOST ring.
class MostLightLock : public MostLightLockBase<ObjectHeader> {
public:
    MostLightLock();
};

}  // namespace blf
