#pragma once

#include "blf/MostPktBase.h"

namespace blf {

// A MOST packet with its data, after the 32-byte header.
class MostPkt : public MostPktBase<ObjectHeader> {
public:
    MostPkt();
};

}  // namespace blf
