#include "blf/UncompressedFile.h"

#include <algorithm>
#include <cstring>

namespace blf {

namespace {

std::streamoff containerEnd(const LogContainer& c) {
    return static_cast<std::streamoff>(c.filePosition) + c.uncompressedSize;
}

}  // namespace

UncompressedFile::~UncompressedFile() {
    std::lock_guard<std::mutex> lock(mutex);
    abortRequested = true;
    tellgChanged.notify_all();
    tellpChanged.notify_all();
}

const std::shared_ptr<LogContainer>* UncompressedFile::logContainerContaining(std::streamoff pos) const {
    for (const auto& c : logContainers) {
        if (pos >= static_cast<std::streamoff>(c->filePosition) && pos < containerEnd(*c)) return &c;
    }
    return nullptr;
}

void UncompressedFile::notifyReaders() {
    if (readersWaiting) tellpChanged.notify_all();
}

void UncompressedFile::notifyWriters() {
    // Writers wait for room below bufferSize; waking them earlier only
    // sends them back to sleep.
    if (writersWaiting && (abortRequested || writePosition - readPosition.load(std::memory_order_relaxed) < bufferSize))
        tellgChanged.notify_all();
}

void UncompressedFile::read(char* s, std::streamsize n) { readCounted(s, n); }

std::streamsize UncompressedFile::readCounted(char* s, std::streamsize n) {
    // Most reads lie inside the container that the last read ended in: the
    // reader takes them from its own reference to that container, without
    // the lock. Its bytes below readerEnd are final.
    const std::streamoff from = readPosition.load(std::memory_order_relaxed);
    if (n > 0 && readerContainer && from >= readerStart && n <= readerEnd - from) {
        std::memcpy(s, readerBytes + (from - readerStart), static_cast<size_t>(n));
        readPosition.store(from + n, std::memory_order_relaxed);
        lastReadCount.store(n, std::memory_order_relaxed);
        streamState.store(std::ios_base::goodbit, std::memory_order_relaxed);
        lastReadInReaderContainer = true;
        return n;
    }
    return readCountedLocked(s, n);
}

std::streamsize UncompressedFile::readCountedLocked(char* s, std::streamsize n) {
    std::unique_lock<std::mutex> lock(mutex);
    std::streamsize count = 0;
    std::streamoff position = readPosition.load(std::memory_order_relaxed);
    std::ios_base::iostate state = std::ios_base::goodbit;
    bool handedOnBeforeWait = false;
    while (n > 0) {
        // Hand over whatever has arrived at the read position.
        while (n > 0 && position < writePosition) {
            const std::shared_ptr<LogContainer>* c = logContainerContaining(position);
            if (!c) break;
            const LogContainer& container = **c;
            const std::streamoff offset = position - static_cast<std::streamoff>(container.filePosition);
            const std::streamsize available = std::min(containerEnd(container), writePosition) - position;
            const std::streamsize part = std::min(n, available);
            if (count == 0) {
                lastReadPlace = container.place;
                lastReadInReaderContainer = false;
            }
            std::memcpy(s, container.uncompressedData.data() + offset, static_cast<size_t>(part));
            s += part;
            n -= part;
            position += part;
            count += part;
        }
        readPosition.store(position, std::memory_order_relaxed);
        if (n == 0) break;
        if (position >= finalSize || abortRequested || position < writePosition) {
            // The end of the stream, a shut-down, or bytes that no container
            // holds any more: deliver what there is.
            state = std::ios_base::eofbit | std::ios_base::failbit;
            break;
        }
        notifyWriters();  // we moved: the producer may have room again
        if (beforeReadWait && !handedOnBeforeWait) {
            // The hook hands work on to other threads and may take their
            // locks: it runs without ours, and the stream is looked at again
            // afterwards, since bytes may have arrived meanwhile.
            lock.unlock();
            beforeReadWait();
            lock.lock();
            handedOnBeforeWait = true;
            continue;
        }
        ++readersWaiting;
        tellpChanged.wait(lock);
        --readersWaiting;
        handedOnBeforeWait = false;
    }
    lastReadCount.store(count, std::memory_order_relaxed);
    streamState.store(state, std::memory_order_relaxed);
    keepReaderContainer();
    notifyWriters();
    return count;
}

void UncompressedFile::keepReaderContainer() {
    const std::streamoff position = readPosition.load(std::memory_order_relaxed);
    const std::shared_ptr<LogContainer>* c = logContainerContaining(position);
    if (!c) {
        readerContainer.reset();
        return;
    }
    readerContainer = *c;
    readerBytes = readerContainer->uncompressedData.data();
    readerStart = static_cast<std::streamoff>(readerContainer->filePosition);
    readerEnd = std::min(containerEnd(*readerContainer), writePosition);
    // The containers before this one are passed for good.
    dropPassedContainers();
}

std::streamsize UncompressedFile::gcount() const { return lastReadCount.load(std::memory_order_relaxed); }

std::streampos UncompressedFile::tellg() {
    if (streamState.load(std::memory_order_relaxed) & (std::ios_base::failbit | std::ios_base::badbit)) return -1;
    return readPosition.load(std::memory_order_relaxed);
}

const uint8_t* UncompressedFile::peek(std::streamsize n) const {
    const std::streamoff from = readPosition.load(std::memory_order_relaxed);
    if (n < 0 || !readerContainer || from < readerStart || n > readerEnd - from) return nullptr;
    lastReadInReaderContainer = true;
    return readerBytes + (from - readerStart);
}

const std::shared_ptr<LogContainer>& UncompressedFile::readerHolder() const { return readerContainer; }

void UncompressedFile::seekg(std::streamoff off, std::ios_base::seekdir) {
    // Within the reader's own container: no one else needs to know at once.
    const std::streamoff from = readPosition.load(std::memory_order_relaxed);
    if (readerContainer && off >= 0 && from >= readerStart && off <= readerEnd - from) {
        readPosition.store(from + off, std::memory_order_relaxed);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex);
    const std::streamoff position = readPosition.load(std::memory_order_relaxed);
    readPosition.store(std::max<std::streamoff>(0, std::min<std::streamoff>(position + off, finalSize)),
                       std::memory_order_relaxed);
    notifyWriters();
}

void UncompressedFile::waitForRoom(std::unique_lock<std::mutex>& lock) {
    while (!abortRequested && writePosition - readPosition.load(std::memory_order_relaxed) >= bufferSize) {
        ++writersWaiting;
        tellgChanged.wait(lock);
        --writersWaiting;
    }
}

void UncompressedFile::write(const char* s, std::streamsize n) {
    std::unique_lock<std::mutex> lock(mutex);
    waitForRoom(lock);
    while (n > 0) {
        const std::shared_ptr<LogContainer>* found = logContainerContaining(writePosition);
        if (!found) {
            auto added = std::make_shared<LogContainer>();
            added->uncompressedData.resize(logContainerSize);
            added->uncompressedSize = logContainerSize;
            // A new container continues the last one; when every container
            // has been released it starts at the write position itself.
            added->filePosition = logContainers.empty() ? writePosition : containerEnd(*logContainers.back());
            logContainers.push_back(std::move(added));
            continue;
        }
        LogContainer* c = found->get();
        const std::streamoff offset = writePosition - static_cast<std::streamoff>(c->filePosition);
        const std::streamsize count = std::min(n, containerEnd(*c) - writePosition);
        std::memcpy(c->uncompressedData.data() + offset, s, static_cast<size_t>(count));
        s += count;
        n -= count;
        writePosition += count;
    }
    if (finalSize <= writePosition) finalSize = writePosition;
    notifyReaders();
}

void UncompressedFile::write(const std::shared_ptr<LogContainer>& logContainer) {
    std::unique_lock<std::mutex> lock(mutex);
    waitForRoom(lock);
    // Once the stream is shut down nobody reads it: keeping what still
    // arrives would only fill memory.
    if (abortRequested) return;
    logContainer->filePosition = writePosition;
    writePosition += logContainer->uncompressedSize;
    // An empty container adds nothing to hold; a container that the reader
    // has already skipped past is not kept either.
    if (logContainer->uncompressedSize > 0) logContainers.push_back(logContainer);
    dropPassedContainers();
    notifyReaders();
}

std::streampos UncompressedFile::tellp() {
    std::lock_guard<std::mutex> lock(mutex);
    if (streamState.load(std::memory_order_relaxed) & (std::ios_base::failbit | std::ios_base::badbit)) return -1;
    return writePosition;
}

bool UncompressedFile::good() const { return streamState.load(std::memory_order_relaxed) == std::ios_base::goodbit; }

bool UncompressedFile::eof() const { return (streamState.load(std::memory_order_relaxed) & std::ios_base::eofbit) != 0; }

void UncompressedFile::abort() {
    std::lock_guard<std::mutex> lock(mutex);
    abortRequested = true;
    tellgChanged.notify_all();
    tellpChanged.notify_all();
}

void UncompressedFile::nextLogContainer() {
    std::lock_guard<std::mutex> lock(mutex);
    const std::shared_ptr<LogContainer>* found = logContainerContaining(writePosition);
    if (!found) return;
    LogContainer* c = found->get();
    if (writePosition == static_cast<std::streamoff>(c->filePosition)) return;
    c->uncompressedSize = static_cast<uint32_t>(writePosition - static_cast<std::streamoff>(c->filePosition));
    c->uncompressedData.resize(c->uncompressedSize);
}

std::streamsize UncompressedFile::fileSize() const {
    std::lock_guard<std::mutex> lock(mutex);
    return finalSize;
}

void UncompressedFile::setFileSize(std::streamsize size) {
    std::lock_guard<std::mutex> lock(mutex);
    finalSize = size;
    tellpChanged.notify_all();
}

void UncompressedFile::setBufferSize(std::streamsize size) {
    std::lock_guard<std::mutex> lock(mutex);
    bufferSize = size;
}

void UncompressedFile::setBeforeReadWait(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(mutex);
    beforeReadWait = std::move(hook);
}

ContainerPlace UncompressedFile::lastReadContainer() const {
    return lastReadInReaderContainer && readerContainer ? readerContainer->place : lastReadPlace;
}

void UncompressedFile::dropPassedContainers() {
    const std::streamoff position = readPosition.load(std::memory_order_relaxed);
    while (!logContainers.empty()) {
        const std::streamoff end = containerEnd(*logContainers.front());
        if (end > position || end > writePosition || end > finalSize) break;
        logContainers.pop_front();
    }
}

void UncompressedFile::dropOldData() {
    // Inside the reader's own container nothing has been passed since the
    // containers before it were released.
    const std::streamoff position = readPosition.load(std::memory_order_relaxed);
    if (readerContainer && position >= readerStart && position < readerEnd) return;
    std::lock_guard<std::mutex> lock(mutex);
    dropPassedContainers();
}

uint32_t UncompressedFile::defaultLogContainerSize() const {
    std::lock_guard<std::mutex> lock(mutex);
    return logContainerSize;
}

void UncompressedFile::setDefaultLogContainerSize(uint32_t size) {
    std::lock_guard<std::mutex> lock(mutex);
    logContainerSize = size ? size : DefaultLogContainerSize;
}

}  // namespace blf
