/*
 * Extends LinBusEvent with two reserved 64-bit words; LinSyncError2::serialize calls this record's
 * serialize right after the object header.
 */
#pragma once

#include <cstdint>

#include "blf/LinBusEvent.h"

namespace blf {

// LinBusEvent followed by the synch-field block.
class LinSynchFieldEvent : public LinBusEvent {
public:
    void read(AbstractFile& is) override;
    void write(AbstractFile& os) override;
    uint32_t calculateObjectSize() const override;

    // The base fields come first, so this order is the record's byte layout.
    void serialize(Archive& ar) {
        LinBusEvent::serialize(ar);
        ar(synchReserved1, synchReserved2);
    }

    uint64_t synchReserved1 = 0;
    uint64_t synchReserved2 = 0;
};

}  // namespace blf
