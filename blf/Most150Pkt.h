#pragma once

#include "blf/Most150MessageBase.h"

namespace blf {

// A MOST150 packet with its data.
class Most150Pkt : public Most150MessageBase {
public:
    Most150Pkt();
};

}  // namespace blf
