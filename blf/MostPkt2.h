#pragma once

#include "blf/MostPktBase.h"

namespace blf {

// A MOST packet with its data, after the 40-byte header.
class MostPkt2 : public MostPktBase<ObjectHeader2> {
public:
    MostPkt2();
};

}  // namespace blf
