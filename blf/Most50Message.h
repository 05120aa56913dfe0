#pragma once

#include "blf/Most50MessageBase.h"

namespace blf {

// A MOST50 control message with its data.
class Most50Message : public Most50MessageBase {
public:
    Most50Message();
};

}  // namespace blf
