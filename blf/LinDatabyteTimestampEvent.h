/*
 * Declares the record that adds the data-byte timestamps; objects such as LinMessage2 serialize it
 * right after their header.
 */
#pragma once

#include <array>
#include <cstdint>

#include "blf/LinMessageDescriptor.h"

namespace blf {

// LinMessageDescriptor followed by nine data-byte timestamps.
class LinDatabyteTimestampEvent : public LinMessageDescriptor {
public:
    void read(AbstractFile& is) override;
    void write(AbstractFile& os) override;
    uint32_t calculateObjectSize() const override;

    // The descriptor's fields come first, so the timestamps end the record.
    void serialize(Archive& ar) {
        LinMessageDescriptor::serialize(ar);
        ar(databyteTimestamps);
    }

    std::array<uint64_t, 9> databyteTimestamps{};
};

}  // namespace blf
