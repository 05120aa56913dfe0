#pragma once

#include "blf/EthernetFrameExBase.h"

namespace blf {

// An Ethernet frame that was forwarded rather than received or sent.
class EthernetFrameForwarded : public EthernetFrameExBase {
public:
    EthernetFrameForwarded();
};

}  // namespace blf
