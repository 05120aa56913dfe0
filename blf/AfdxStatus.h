#pragma once

#include <cstdint>

#include "blf/AfdxLineStatus.h"
#include "blf/ObjectHeader.h"

namespace blf {

// The status of an AFDX channel and of its two lines; nothing in it is
// interpreted.
class AfdxStatus : public ObjectHeader {
public:
    AfdxStatus();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    AfdxLineStatus lineStatus1;
    AfdxLineStatus lineStatus2;
    uint32_t reserved2 = 0;
};

}  // namespace blf
