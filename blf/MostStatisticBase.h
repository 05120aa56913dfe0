#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"
#include "blf/ObjectHeader2.h"

namespace blf {

// The fields that MostStatistic (after a version-1 header), MostStatisticEx
// and MostSystemEvent (after a version-2 header) share. Nothing in them is
// interpreted.
template <class Header>
class MostStatisticBase : public Header {
public:
    void serialize(Archive& ar) override;

    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;

protected:
    explicit MostStatisticBase(ObjectType type) : Header(type) {}
};

extern template class MostStatisticBase<ObjectHeader>;
extern template class MostStatisticBase<ObjectHeader2>;

}  // namespace blf
