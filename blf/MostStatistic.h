#pragma once

#include "blf/MostStatisticBase.h"

namespace blf {

// Counters of a MOST channel.
class MostStatistic : public MostStatisticBase<ObjectHeader> {
public:
    MostStatistic();
};

}  // namespace blf
