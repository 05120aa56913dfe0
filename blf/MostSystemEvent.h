#pragma once

#include "blf/MostStatisticBase.h"

namespace blf {

// A system event of a MOST channel.
class MostSystemEvent : public MostStatisticBase<ObjectHeader2> {
public:
    MostSystemEvent();
};

}  // namespace blf
