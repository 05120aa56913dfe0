#pragma once

#include "blf/Most150MessageFragmentBase.h"

namespace blf {

// A fragment of a MOST150 packet.
class Most150PktFragment : public Most150MessageFragmentBase {
public:
    Most150PktFragment();
};

}  // namespace blf
