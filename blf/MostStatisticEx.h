#pragma once

#include "blf/MostStatisticBase.h"

namespace blf {

// Further counters of a MOST channel, after the larger header.
class MostStatisticEx : public MostStatisticBase<ObjectHeader2> {
public:
    MostStatisticEx();
};

}  // namespace blf
