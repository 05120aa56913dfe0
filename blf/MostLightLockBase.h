#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"
#include "blf/ObjectHeader2.h"

namespace blf {

// The fields that MostLightLock (after a version-1 header) and MostTxLight
// (after a version-2 header) share. Nothing in them is interpreted.
template <class Header>
class MostLightLockBase : public Header {
public:
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint32_t reserved2 = 0;

protected:
    explicit MostLightLockBase(ObjectType type) : Header(type) {}
};

extern template class MostLightLockBase<ObjectHeader>;
extern template class MostLightLockBase<ObjectHeader2>;

}  // namespace blf
