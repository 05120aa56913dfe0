#pragma once

#include "blf/MostSpyBase.h"

namespace blf {

// A MOST control message that the node itself sent or received.
class MostCtrl : public MostSpyBase {
public:
    MostCtrl();
};

}  // namespace blf
