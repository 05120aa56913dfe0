#pragma once

#include <array>
#include <cstdint>

#include "blf/AbstractFile.h"
#include "blf/Archive.h"
#include "blf/CalendarTime.h"

namespace blf {

// The 144-byte header at the start of every BLF file.
class FileStatistics {
public:
    static constexpr uint32_t Signature = 0x47474F4C;  // "LOGG"

    FileStatistics();
    virtual ~FileStatistics() = default;

    // Reads the 144 bytes at the stream's position; a signature other than
    // "LOGG" throws Exception. A shorter file leaves the later members as
    // they were; the short read shows in the stream's state.
    virtual void read(AbstractFile& is);
    virtual void write(AbstractFile& os);
    uint32_t calculateStatisticsSize() const { return 144; }

    void serialize(Archive& ar);

    uint32_t signature;
    uint32_t statisticsSize;
    uint32_t libraryVersion;
    uint8_t writerId;
    uint8_t writerMajor;
    uint8_t writerMinor;
    uint8_t writerBuild;
    uint64_t fileSize;
    uint64_t uncompressedFileSize;
    uint32_t objectCount;  // restore-point containers not counted
    uint32_t reserved1;
    CalendarTime startDate;  // start of the measurement
    CalendarTime reserved2;
    uint64_t restorePointOffset;
    std::array<uint8_t, 64> reserved3;
};

}  // namespace blf
