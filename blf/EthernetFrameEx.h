#pragma once

#include "blf/EthernetFrameExBase.h"

namespace blf {

// An Ethernet frame stored whole, with its hardware channel and checksum.
class EthernetFrameEx : public EthernetFrameExBase {
public:
    EthernetFrameEx();
};

}  // namespace blf
