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

LogContainer* UncompressedFile::logContainerContaining(std::streampos pos) const {
    const std::streamoff p = pos;
    for (const auto& c : logContainers) {
        if (p >= static_cast<std::streamoff>(c->filePosition) && p < containerEnd(*c)) return c.get();
    }
    return nullptr;
}

void UncompressedFile::notifyReaders() {
    if (readersWaiting) tellpChanged.notify_all();
}

void UncompressedFile::notifyWriters() {
    // Writers wait for room below bufferSize; waking them earlier only
    // sends them back to sleep.
    if (writersWaiting && (abortRequested || writePosition - readPosition < bufferSize)) tellgChanged.notify_all();
}

void UncompressedFile::read(char* s, std::streamsize n) { readCounted(s, n); }

std::streamsize UncompressedFile::readCounted(char* s, std::streamsize n) {
    std::unique_lock<std::mutex> lock(mutex);
    lastReadCount = 0;
    streamState = std::ios_base::goodbit;
    bool handedOnBeforeWait = false;
    while (n > 0) {
        // Hand over whatever has arrived at the read position.
        while (n > 0 && readPosition < writePosition) {
            LogContainer* c = logContainerContaining(readPosition);
            if (!c) break;
            const std::streamoff offset = readPosition - static_cast<std::streamoff>(c->filePosition);
            const std::streamsize available = std::min(containerEnd(*c), writePosition) - readPosition;
            const std::streamsize count = std::min(n, available);
            if (lastReadCount == 0) lastReadPlace = c->place;
            std::memcpy(s, c->uncompressedData.data() + offset, static_cast<size_t>(count));
            s += count;
            n -= count;
            readPosition += count;
            lastReadCount += count;
        }
        if (n == 0) break;
        if (readPosition >= finalSize || abortRequested || readPosition < writePosition) {
            // The end of the stream, a shut-down, or bytes that no container
            // holds any more: deliver what there is.
            streamState = std::ios_base::eofbit | std::ios_base::failbit;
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
    notifyWriters();
    return lastReadCount;
}

std::streamsize UncompressedFile::gcount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return lastReadCount;
}

std::streampos UncompressedFile::tellg() {
    std::lock_guard<std::mutex> lock(mutex);
    if (streamState & (std::ios_base::failbit | std::ios_base::badbit)) return -1;
    return readPosition;
}

void UncompressedFile::seekg(std::streamoff off, std::ios_base::seekdir) {
    std::lock_guard<std::mutex> lock(mutex);
    readPosition = std::max<std::streamoff>(0, std::min<std::streamoff>(readPosition + off, finalSize));
    notifyWriters();
}

void UncompressedFile::waitForRoom(std::unique_lock<std::mutex>& lock) {
    while (!abortRequested && writePosition - readPosition >= bufferSize) {
        ++writersWaiting;
        tellgChanged.wait(lock);
        --writersWaiting;
    }
}

void UncompressedFile::write(const char* s, std::streamsize n) {
    std::unique_lock<std::mutex> lock(mutex);
    waitForRoom(lock);
    while (n > 0) {
        LogContainer* c = logContainerContaining(writePosition);
        if (!c) {
            auto added = std::make_shared<LogContainer>();
            added->uncompressedData.resize(logContainerSize);
            added->uncompressedSize = logContainerSize;
            // A new container continues the last one; when every container
            // has been released it starts at the write position itself.
            added->filePosition = logContainers.empty() ? writePosition : containerEnd(*logContainers.back());
            logContainers.push_back(std::move(added));
            continue;
        }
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
    if (streamState & (std::ios_base::failbit | std::ios_base::badbit)) return -1;
    return writePosition;
}

bool UncompressedFile::good() const {
    std::lock_guard<std::mutex> lock(mutex);
    return streamState == std::ios_base::goodbit;
}

bool UncompressedFile::eof() const {
    std::lock_guard<std::mutex> lock(mutex);
    return (streamState & std::ios_base::eofbit) != 0;
}

void UncompressedFile::abort() {
    std::lock_guard<std::mutex> lock(mutex);
    abortRequested = true;
    tellgChanged.notify_all();
    tellpChanged.notify_all();
}

void UncompressedFile::nextLogContainer() {
    std::lock_guard<std::mutex> lock(mutex);
    LogContainer* c = logContainerContaining(writePosition);
    if (!c || writePosition == static_cast<std::streamoff>(c->filePosition)) return;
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
    std::lock_guard<std::mutex> lock(mutex);
    return lastReadPlace;
}

void UncompressedFile::dropPassedContainers() {
    while (!logContainers.empty()) {
        const std::streamoff end = containerEnd(*logContainers.front());
        if (end > readPosition || end > writePosition || end > finalSize) break;
        logContainers.pop_front();
    }
}

void UncompressedFile::dropOldData() {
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
