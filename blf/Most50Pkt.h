#pragma once

#include "blf/Most50MessageBase.h"

namespace blf {

// A MOST50 packet with its data.
class Most50Pkt : public Most50MessageBase {
public:
    Most50Pkt();
};

}  // namespace blf
