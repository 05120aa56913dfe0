#pragma once

#include "blf/Most150MessageFragmentBase.h"

namespace blf {

// A fragment of a MOST150 control message.
class Most150MessageFragment : public Most150MessageFragmentBase {
public:
    Most150MessageFragment();
};

}  // namespace blf
