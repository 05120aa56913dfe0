/*
 * Streams log containers too large to hold whole. Data is read from the file in pieces of at most
 * LogContainerSlice bytes; stored data is passed on as read, and zlib data is inflated slice by
 * slice. Each piece goes to the caller's deliver callback as a small container of its own.
 * isLargeLogContainer decides whether this path applies, and sliceLogContainer picks the stored or
 * zlib path by compressionMethod. Data bytes beyond what the stream needs are still read, so the
 * file position ends after the container.
 */
#include "blf/LargeLogContainer.h"

#include <algorithm>
#include <vector>
#include <zlib.h>

#include "blf/Exception.h"

namespace blf {

namespace {

[[noreturn]] void failSize() { throw Exception("LogContainer::uncompress(): unexpected uncompressedSize"); }
[[noreturn]] void failInflate() { throw Exception("LogContainer::uncompress(): uncompress error"); }
[[noreturn]] void failShort() { throw Exception("File::compressedFile2UncompressedFile(): Read beyond end of file."); }

// Takes up to `n` of the container's remaining data bytes from the file.
std::vector<uint8_t> take(AbstractFile& file, uint64_t& remaining, uint64_t n) {
    // Reads at most what remains: with 2.5 MiB left and n of 1 MiB it takes 1 MiB, and remaining
    // drops to 1.5 MiB.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min(remaining, n)));
    const auto got = file.readCounted(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<size_t>(got) < bytes.size()) failShort();
    remaining -= bytes.size();
    return bytes;
}

// Each slice keeps the parent's compression method and place, with uncompressedSize equal to its
// own byte count.
std::shared_ptr<LogContainer> slice(const LogContainer& container, std::vector<uint8_t> bytes) {
    auto part = std::make_shared<LogContainer>();
    part->compressionMethod = container.compressionMethod;
    part->uncompressedSize = static_cast<uint32_t>(bytes.size());
    part->uncompressedData = std::move(bytes);
    part->place = container.place;
    return part;
}

void sliceStored(const LogContainer& container, uint64_t dataBytes, AbstractFile& file,
                 const std::function<void(std::shared_ptr<LogContainer>)>& deliver) {
    // Stored data must hold at least the stated size; 500 data bytes stating 600 fail.
    if (dataBytes < container.uncompressedSize) failSize();
    uint64_t wanted = container.uncompressedSize;
    while (wanted > 0) {
        uint64_t before = wanted;
        deliver(slice(container, take(file, wanted, LogContainerSlice)));
        // Deducts what take consumed from the data count as well, so the drain loop below reads
        // only the surplus.
        dataBytes -= before - wanted;
    }
    // Bytes beyond the stated size belong to the container but not to the
    // stream.
    while (dataBytes > 0) take(file, dataBytes, LogContainerSlice);
}

void sliceZlib(const LogContainer& container, uint64_t dataBytes, AbstractFile& file,
               const std::function<void(std::shared_ptr<LogContainer>)>& deliver) {
    // Rejects a stated size that the data could not inflate to, before any output is produced.
    if (container.uncompressedSize > LogContainer::largestInflatedSize(dataBytes)) failSize();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) failInflate();
    // Ends the zlib stream on every exit, including the exceptions thrown below.
    struct End {
        z_stream& z;
        ~End() { inflateEnd(&z); }
    } end{z};

    uint64_t wanted = container.uncompressedSize;
    std::vector<uint8_t> input;
    std::vector<uint8_t> output;
    size_t filled = 0;
    uint8_t surplus;  // where the stream goes once every stated byte is out
    for (;;) {
        // A full buffer is delivered and replaced by one of min(wanted, slice) bytes; 2.5 MiB
        // stated gives 1, 1 and 0.5 MiB, then an empty buffer once wanted is 0.
        if (filled == output.size()) {
            if (filled) deliver(slice(container, std::move(output)));
            output.assign(static_cast<size_t>(std::min<uint64_t>(wanted, LogContainerSlice)), 0);
            filled = 0;
        }
        if (z.avail_in == 0 && dataBytes > 0) {
            input = take(file, dataBytes, LogContainerSlice);
            z.next_in = input.data();
            z.avail_in = static_cast<uInt>(input.size());
        }
        // With nothing more wanted, inflate gets a single spare byte so that any further output is
        // detected.
        const bool full = output.empty();
        z.next_out = full ? &surplus : output.data() + filled;
        z.avail_out = full ? 1 : static_cast<uInt>(output.size() - filled);
        const uInt room = z.avail_out;
        const int result = inflate(&z, Z_NO_FLUSH);
        const size_t produced = room - z.avail_out;
        if (full && produced) failSize();  // more than the container states
        filled += produced;
        wanted -= produced;
        if (result == Z_STREAM_END) break;
        // Z_BUF_ERROR only means no progress in this call; the check below catches a real stall.
        if (result != Z_OK && result != Z_BUF_ERROR) failInflate();
        // Without input left nothing more can come: the data ends inside the
        // zlib stream.
        if (z.avail_in == 0 && dataBytes == 0 && produced == 0) failInflate();
    }
    output.resize(filled);
    if (!output.empty()) deliver(slice(container, std::move(output)));
    // The stream ended before producing every stated byte.
    if (wanted != 0) failSize();
    while (dataBytes > 0) take(file, dataBytes, LogContainerSlice);
}

}  // namespace

bool isLargeLogContainer(const LogContainer& container, uint64_t dataBytes) {
    // For example, 5 MiB of data, or a stated size above 4 MiB, takes the sliced path.
    return dataBytes > LargestWholeLogContainer || container.uncompressedSize > LargestWholeLogContainer;
}

void sliceLogContainer(const LogContainer& container, uint64_t dataBytes, AbstractFile& file,
                       const std::function<void(std::shared_ptr<LogContainer>)>& deliver) {
    switch (container.compressionMethod) {
    case LogContainer::CompressionStored: return sliceStored(container, dataBytes, file, deliver);
    case LogContainer::CompressionZlib: return sliceZlib(container, dataBytes, file, deliver);
    default: throw Exception("LogContainer::uncompress(): unknown compression method");
    }
}

}  // namespace blf
