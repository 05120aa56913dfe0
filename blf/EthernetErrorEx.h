#pragma once

#include "blf/EthernetFrameExBase.h"

namespace blf {

// A damaged Ethernet frame; its fields are carried as they are.
class EthernetErrorEx : public EthernetFrameExBase {
public:
    EthernetErrorEx();
};

}  // namespace blf
