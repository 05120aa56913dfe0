#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

#include "blf/AbstractFile.h"
#include "blf/LogContainer.h"

namespace blf {

// The in-memory object stream between the log containers and the objects:
// a bounded, blocking, thread-safe stream over a window of shared log
// containers, with a final size once its producer has finished.
//
// Read mode: the compressed-file thread appends inflated containers, the
// uncompressed-file thread reads objects. Write mode: the uncompressed-file
// thread appends object bytes, the compressed-file thread reads
// container-sized slices.
class UncompressedFile : public AbstractFile {
public:
    static constexpr std::streamsize Unbounded = 0x7FFFFFFFFFFFFFFF;
    static constexpr uint32_t DefaultLogContainerSize = 0x20000;

    ~UncompressedFile() override;

    std::streamsize gcount() const override;
    // Delivers up to n bytes, waiting for them as long as the final size is
    // not fixed. Bytes are handed over as they arrive, so a read of any size
    // completes however little the producer may keep ahead.
    void read(char* s, std::streamsize n) override;
    std::streamsize readCounted(char* s, std::streamsize n) override;
    std::streampos tellg() override;
    // Moves the read position by `off` from where it stands (the direction
    // argument is not looked at), at most to the final size.
    void seekg(std::streamoff off, std::ios_base::seekdir way = std::ios_base::cur) override;
    void write(const char* s, std::streamsize n) override;
    std::streampos tellp() override;
    bool good() const override;
    bool eof() const override;

    // Ends every wait for good.
    virtual void abort();
    // Appends a whole container (read mode).
    virtual void write(const std::shared_ptr<LogContainer>& logContainer);
    // Cuts the container holding the write position there, so that the next
    // byte written opens a new container.
    virtual void nextLogContainer();
    virtual std::streamsize fileSize() const;
    virtual void setFileSize(std::streamsize fileSize);
    virtual void setBufferSize(std::streamsize bufferSize);
    // Releases every leading container that both positions and the final
    // size have passed.
    virtual void dropOldData();
    virtual uint32_t defaultLogContainerSize() const;
    // 0 selects the default size.
    virtual void setDefaultLogContainerSize(uint32_t logContainerSize);
    // Called by read() before it waits for bytes, on the reading thread, so
    // that the reader can hand on work it holds back while it waits.
    void setBeforeReadWait(std::function<void()> hook);
    // Reader side: the log container that held the first byte of the last
    // read (read mode), to say where damage was found.
    ContainerPlace lastReadContainer() const;
    // Reader side: the next `n` bytes where they lie, without copying them,
    // when all of them lie in the container that the reader holds (the one
    // its last read ended in); null otherwise: read() them then. The bytes
    // are final, and valid as long as that container (readerHolder()) lives.
    // The read position does not move: seekg() moves it.
    const uint8_t* peek(std::streamsize n) const;
    const std::shared_ptr<LogContainer>& readerHolder() const;

private:
    // The container that holds `pos`, or null.
    const std::shared_ptr<LogContainer>* logContainerContaining(std::streamoff pos) const;
    std::streamsize readCountedLocked(char* s, std::streamsize n);
    // Reader side, under the lock: takes its own reference to the container
    // at the read position, for the reads that follow.
    void keepReaderContainer();
    void dropPassedContainers();
    void notifyReaders();
    void notifyWriters();
    void waitForRoom(std::unique_lock<std::mutex>& lock);

    std::condition_variable tellgChanged;  // producers wait on it
    std::condition_variable tellpChanged;  // the consumer waits on it
    bool abortRequested = false;
    std::list<std::shared_ptr<LogContainer>> logContainers;
    // Moved by the reader only; the writer looks at it under the lock.
    std::atomic<std::streamoff> readPosition{0};
    std::streamoff writePosition = 0;
    std::atomic<std::streamsize> lastReadCount{0};
    std::streamsize finalSize = Unbounded;
    std::streamsize bufferSize = Unbounded;
    std::atomic<std::ios_base::iostate> streamState{std::ios_base::goodbit};
    mutable std::mutex mutex;
    uint32_t logContainerSize = DefaultLogContainerSize;
    // Waiters on each condition, so that a notification costs nothing when
    // nobody waits.
    int readersWaiting = 0;
    int writersWaiting = 0;
    std::function<void()> beforeReadWait;

    // The reader's own: the container that its next reads most likely lie
    // in, and the part of it [readerStart, readerEnd) whose bytes are final.
    std::shared_ptr<LogContainer> readerContainer;
    const uint8_t* readerBytes = nullptr;
    std::streamoff readerStart = 0;
    std::streamoff readerEnd = 0;
    // Where the last read began: in the reader's container, or else here.
    mutable bool lastReadInReaderContainer = false;
    ContainerPlace lastReadPlace;
};

}  // namespace blf
