#pragma once

#include "blf/EthernetFrameExBase.h"

namespace blf {

// A damaged Ethernet frame that was forwarded; its fields are carried as they are.
class EthernetErrorForwarded : public EthernetFrameExBase {
public:
    EthernetErrorForwarded();
};

}  // namespace blf
