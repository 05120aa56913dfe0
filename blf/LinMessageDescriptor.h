/*
 * Declares the descriptor record; LinDatabyteTimestampEvent extends it, and its overrides let it
 * be read, written and sized on its own.
 */
#pragma once

#include <cstdint>

#include "blf/LinSynchFieldEvent.h"

namespace blf {

// LinSynchFieldEvent followed by the frame descriptor with the frame
// identifier.
class LinMessageDescriptor : public LinSynchFieldEvent {
public:
    void read(AbstractFile& is) override;
    void write(AbstractFile& os) override;
    uint32_t calculateObjectSize() const override;

    // The synch field record's fields come first, then the descriptor's in file order; of these,
    // id is the one that LinMessage2 uses as its frame identifier.
    void serialize(Archive& ar) {
        LinSynchFieldEvent::serialize(ar);
        ar(descriptorReserved1, descriptorReserved2, descriptorReserved3, id, descriptorReserved4,
           descriptorReserved5);
    }

    uint16_t descriptorReserved1 = 0;
    uint16_t descriptorReserved2 = 0;
    uint8_t descriptorReserved3 = 0;
    uint8_t id = 0;  // frame identifier
    uint8_t descriptorReserved4 = 0;
    uint8_t descriptorReserved5 = 0;
};

}  // namespace blf
