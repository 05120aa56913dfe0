#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "blf/AbstractFile.h"
#include "blf/LogContainer.h"

namespace blf {

// Log containers of up to this many bytes (stored or inflated) are held
// whole. Writers use 128 KiB; a larger one is still read, in slices, so that
// no container size that a file states can make the reader hold more.
constexpr uint64_t LargestWholeLogContainer = 4 << 20;
constexpr uint32_t LogContainerSlice = 1 << 20;

// Whether a container whose header is `container` (its fields read, no data
// yet) and whose data has `dataBytes` bytes is read in slices.
bool isLargeLogContainer(const LogContainer& container, uint64_t dataBytes);

// Reads the `dataBytes` data bytes of a large container from `file` (whose
// read position stands at them) and hands its uncompressed bytes on in
// slices of at most LogContainerSlice bytes, each a container of its own that
// continues the one before. Fails with the texts of LogContainer::uncompress,
// or with "Read beyond end of file." when the file ends inside the
// container; slices before the failure have been handed on.
void sliceLogContainer(const LogContainer& container, uint64_t dataBytes, AbstractFile& file,
                       const std::function<void(std::shared_ptr<LogContainer>)>& deliver);

}  // namespace blf
