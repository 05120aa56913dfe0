#pragma once

#include "blf/Most150MessageBase.h"

namespace blf {

// A MOST150 control message with its data.
class Most150Message : public Most150MessageBase {
public:
    Most150Message();
};

}  // namespace blf
