#pragma once

#include "blf/MostLightLockBase.h"

namespace blf {

// The transmitter light state of a MOST node.
class MostTxLight : public MostLightLockBase<ObjectHeader2> {
public:
    MostTxLight();
};

}  // namespace blf
