#pragma once

#include <cstdint>

#include "blf/CanFdExtFrameData.h"
#include "blf/ObjectHeader.h"

namespace blf {

class CanSettingChanged : public ObjectHeader {
public:
    CanSettingChanged();
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint8_t reserved1 = 0;
    // Its two words lie at offsets 35 and 39; every later byte of the
    // object is kept in its extReservedData.
    CanFdExtFrameData reserved2;
};

}  // namespace blf
