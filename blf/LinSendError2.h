#pragma once

#include <cstdint>

#include "blf/LinMessageDescriptor.h"
#include "blf/ObjectWithRecord.h"

namespace blf {

// A LIN frame that could not be sent. `extension` is part of the object only
// when the object has room for it.
class LinSendError2 : public ObjectWithRecord<LinMessageDescriptor> {
public:
    LinSendError2();
    void serialize(Archive& ar) override;

    uint64_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint8_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint32_t reserved6 = 0;
    uint64_t reserved7 = 0;
    uint32_t reserved8 = 0;
    bool hasExtension = false;  // in memory only: whether `extension` is read and written
    uint32_t extension = 0;
};

}  // namespace blf
