/*
 * Reads and writes the 144-byte file header by passing one field list, serialize(), through an
 * archive: a FieldReader fills the members from raw bytes, a FieldWriter appends them to a buffer.
 * The constructor gives a new file's header its starting values, with the sizes and object count
 * at zero.
 */
#include "blf/FileStatistics.h"

#include <vector>

#include "blf/Exception.h"

namespace blf {

FileStatistics::FileStatistics()
    : signature(Signature),
      statisticsSize(calculateStatisticsSize()),
      libraryVersion(4080200),
      writerId(0),
      writerMajor(1),
      writerMinor(0),
      writerBuild(0),
      fileSize(0),
      uncompressedFileSize(0),
      objectCount(0),
      reserved1(0),
      restorePointOffset(0),
      reserved3{} {}

void FileStatistics::serialize(Archive& ar) {
    ar(signature, statisticsSize, libraryVersion, writerId, writerMajor, writerMinor, writerBuild, fileSize,
       uncompressedFileSize, objectCount, reserved1, startDate, reserved2, restorePointOffset, reserved3);
}

void FileStatistics::read(AbstractFile& is) {
    uint8_t bytes[144];
    is.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    // A file shorter than this header is not a BLF file, whatever its first
    // bytes say.
    const auto got = static_cast<size_t>(is.gcount());
    // The reader gets only the bytes actually read, so a file shorter than the header gives it
    // fewer than 144 bytes.
    FieldReader fields(bytes, got);
    serialize(fields);
    // Parsing comes before this check, so the members are set before it throws, for a short read
    // as for a wrong signature.
    if (got < sizeof bytes || signature != Signature)
        throw Exception("FileStatistics::read(): File signature doesn't match at this position.");
}

void FileStatistics::write(AbstractFile& os) {
    std::vector<uint8_t> bytes;
    // Reserving the header's 144 bytes lets the writer append every field without reallocating.
    bytes.reserve(calculateStatisticsSize());
    FieldWriter fields(bytes);
    serialize(fields);
    os.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace blf
