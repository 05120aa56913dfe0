#pragma once

#include <cstdint>

#include "blf/ObjectHeader2.h"

namespace blf {

// The layout that MostHwMode, MostNetState, MostStress and MostEcl share
// field for field: a channel and three words; they differ only in their
// object type. Nothing in it is interpreted.
class MostHwModeBase : public ObjectHeader2 {
public:
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint16_t reserved3 = 0;

protected:
    explicit MostHwModeBase(ObjectType type) : ObjectHeader2(type) {}
};

}  // namespace blf
