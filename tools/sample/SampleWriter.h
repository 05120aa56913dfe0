// Writes sample BLF files of CAN and CAN FD traffic through the library's
// own writer. The content is a pure function of the options and the object's
// index, so tests can tell what each object must hold.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "blf/CalendarTime.h"
#include "blf/ObjectHeaderBase.h"

namespace sample {

struct Options {
    uint64_t canObjects = 1000;   // classic CAN frames
    uint64_t canFdObjects = 0;    // CAN FD frames, spread evenly among them
    uint32_t containerSize = 0x20000;
    int compressionLevel = 1;     // 0 stores the containers
    uint16_t channels = 2;
    blf::CalendarTime startDate{2024, 6, 3, 12, 8, 30, 15, 250};  // Wednesday 12 June 2024 08:30:15.250
};

uint64_t totalObjects(const Options& options);

// The object written at position `index` (0-based).
std::unique_ptr<blf::ObjectHeaderBase> makeObject(uint64_t index, const Options& options);

// Writes the whole file; throws std::runtime_error when it cannot be created.
void writeFile(const std::string& path, const Options& options);

}  // namespace sample
