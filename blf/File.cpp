#include "blf/File.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <sys/stat.h>

#include "blf/Exception.h"
#include "blf/LargeLogContainer.h"
#include "blf/LogContainer.h"

namespace blf {

namespace {

bool isRegularFile(const char* path) {
    struct stat st;
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// The base header of the next record, taken from its first 16 bytes.
ObjectHeaderBase baseHeader(const uint8_t* head) {
    ObjectHeaderBase header(1, ObjectType::NoType);
    header.readBaseHeader(head);
    header.requireSignature();
    return header;
}

// Objects pass from the uncompressed-file thread to the caller in batches of
// this many objects or bytes; the queue holds at most this many batches and
// this many bytes of objects (a batch larger than that passes alone).
constexpr uint64_t ObjectBatch = 256;
constexpr uint64_t ObjectBatchBytes = 64 << 10;
constexpr uint64_t QueuedBatches = 4;
constexpr uint64_t QueuedBytes = 16 << 20;

// Log containers read ahead of the one being handed on, so that several are
// inflated at once; bounded in number and in the bytes they hold.
constexpr size_t ContainersInFlight = 12;
constexpr uint64_t ContainerBytesInFlight = 16 << 20;

// The objects that the inflating threads find ahead in a container are
// listed up to one per this many of its bytes.
constexpr size_t MeanFoundObjectSize = 32;

// Batches of objects being decoded beside the one being cut, bounded in
// number and in the bytes of their objects (a batch larger than that is
// decoded alone).
constexpr size_t DecodeJobsInFlight = 6;
constexpr uint64_t DecodeBytesInFlight = 8 << 20;
static_assert(QueuedBytes + DecodeBytesInFlight == File::BytesAheadBound);


void reportThreadException(const char* thread, const std::exception_ptr& exception) {
    if (!exception) return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        std::cerr << thread << " exited with exception: " << e.what() << std::endl;
    } catch (...) {
    }
}

}  // namespace

File::File()
    : currentUncompressedFileSize(0),
      currentObjectCount(0),
      compressionLevel(1),
      writeRestorePoints(true),
      openMode(),
      stopRequested(false),
      threadsStarted(false) {
    readWriteQueue.setBufferSize(10);
    uncompressedFile.setBufferSize(uncompressedFile.defaultLogContainerSize());
}

File::~File() { close(); }

void File::open(const std::string& filename, std::ios_base::openmode mode) { open(filename.c_str(), mode); }

void File::open(const char* filename, std::ios_base::openmode mode) {
    if (compressedFile.is_open() || threadsStarted) return;
    // Only a regular file can be read as a BLF file; a directory or a device
    // would "open" and then fail in unhelpful ways.
    if ((mode & std::ios_base::in) && !isRegularFile(filename)) return;
    compressedFile.open(filename, mode | std::ios_base::binary);
    if (!compressedFile.is_open()) return;
    openMode = mode;

    if (mode & std::ios_base::in) {
        // Objects are handed on in batches; none may wait in the
        // uncompressed-file thread while it waits for the next container.
        readWriteQueue.setBufferSize(QueuedBatches * ObjectBatch);
        readWriteQueue.setBufferBytes(QueuedBytes);
        uncompressedFile.setBeforeReadWait([this] { handOnDecodedObjects(true); });
        const ReadThreads threads = readThreads.value_or(ReadThreads::forThisMachine());
        inflaters = std::make_unique<OrderedPool<InflateJob>>(threads.inflaters);
        decoders = std::make_unique<OrderedPool<DecodeJob>>(threads.decoders);
        openDecodeJob = std::make_unique<DecodeJob>();
        statistics.read(compressedFile);
        currentUncompressedFileSize += statistics.statisticsSize;
        const std::streampos first = compressedFile.tellg();
        nextContainer = ContainerPlace{first < 0 ? 0 : static_cast<uint64_t>(first), 1};
        threadsStarted = true;
        uncompressedFileThread = std::thread(uncompressedFileReadThread, this);
        compressedFileThread = std::thread(compressedFileReadThread, this);
    } else if (mode & std::ios_base::out) {
        statistics.write(compressedFile);
        currentUncompressedFileSize += statistics.statisticsSize;
        threadsStarted = true;
        uncompressedFileThread = std::thread(uncompressedFileWriteThread, this);
        compressedFileThread = std::thread(compressedFileWriteThread, this);
    }
}

bool File::is_open() const { return compressedFile.is_open(); }

bool File::good() const { return threadsStarted && readWriteQueue.good(); }

bool File::eof() const { return readWriteQueue.eof(); }

ObjectHeaderBase* File::read() {
    // Without reading threads nothing would ever fill the queue.
    if (!threadsStarted || !(openMode & std::ios_base::in)) return nullptr;
    return readWriteQueue.read();
}

void File::write(ObjectHeaderBase* object) {
    // Once writing has failed, nothing takes objects any more: they are
    // released instead of piling up.
    if (!threadsStarted || (openMode & std::ios_base::in) || stopRequested) {
        delete object;
        return;
    }
    readWriteQueue.write(object);
}

uint32_t File::defaultLogContainerSize() const { return uncompressedFile.defaultLogContainerSize(); }

void File::setDefaultLogContainerSize(uint32_t size) { uncompressedFile.setDefaultLogContainerSize(size); }

void File::setReadThreads(ReadThreads threads) { readThreads = threads; }

bool File::countsAsObject(ObjectType type) { return type != ObjectType::RestorePointContainer; }

// Reading

void File::compressedFileReadThread(File* file) {
    try {
        while (!file->stopRequested && file->compressedFile2UncompressedFile()) {
        }
    } catch (...) {
        // Damage ends the input here; so does any other failure (memory).
        file->noteDamage(file->damagedContainer, false, false);
    }
    const std::streampos end = file->uncompressedFile.tellp();
    file->uncompressedFile.setFileSize(end < 0 ? 0 : static_cast<std::streamsize>(end));
}

bool File::compressedFile2UncompressedFile() {
    damagedContainer = nextContainer;
    readLogContainersAhead();
    if (std::unique_ptr<InflateJob> job = inflaters->next()) {
        bytesInflating -= inflatingBytes.front();
        inflatingBytes.pop_front();
        if (job->error) {
            damagedContainer = job->container->place;
            std::rethrow_exception(job->error);
        }
        uncompressedFile.write(job->container);
        return true;
    }
    if (largeContainer) {
        // Its turn has come: every container before it has been handed on.
        damagedContainer = largeContainer->place;
        sliceLogContainer(*largeContainer, largeContainerBytes, compressedFile,
                          [this](std::shared_ptr<LogContainer> part) {
                              // Nobody takes the slices any more: stop inflating what
                              // may be gigabytes.
                              if (stopRequested)
                                  throw Exception("File::compressedFile2UncompressedFile(): Reading has stopped.");
                              uncompressedFile.write(part);
                          });
        passLogContainer(largeContainer->objectSize);
        largeContainer.reset();
        return true;
    }
    if (containerReadFailure) {
        damagedContainer = containerReadFailurePlace;
        std::rethrow_exception(containerReadFailure);
    }
    return false;
}

void File::readLogContainersAhead() {
    while (!largeContainer && !containerReadFailure && !fileEnded && inflaters->inFlight() < ContainersInFlight &&
           bytesInflating < ContainerBytesInFlight) {
        try {
            if (!readLogContainer()) fileEnded = true;
        } catch (const Exception&) {
            // Damage: it is said once the containers before it are handed on.
            containerReadFailure = std::current_exception();
            containerReadFailurePlace = nextContainer;
        }
    }
}

bool File::readLogContainer() {
    constexpr size_t BaseSize = ObjectHeaderBase::BaseHeaderSize;
    auto container = std::make_shared<LogContainer>();
    const size_t headerSize = container->internalHeaderSize();
    uint8_t head[64];
    const auto got = compressedFile.readCounted(reinterpret_cast<char*>(head), BaseSize);
    if (got == 0) return false;  // the file ends between two containers
    if (got < static_cast<std::streamsize>(BaseSize))
        throw Exception("File::compressedFile2UncompressedFile(): Read beyond end of file.");
    const ObjectHeaderBase header = baseHeader(head);
    if (header.objectType != ObjectType::LogContainer)
        throw Exception("File::compressedFile2UncompressedFile(): Object read for inflation is not a log container.");
    if (header.objectSize < headerSize)
        throw Exception("File::compressedFile2UncompressedFile(): Log container is smaller than its header.");
    if (compressedFile.readCounted(reinterpret_cast<char*>(head + BaseSize), headerSize - BaseSize) <
        static_cast<std::streamsize>(headerSize - BaseSize))
        throw Exception("File::compressedFile2UncompressedFile(): Read beyond end of file.");
    FieldReader fields(head, headerSize);
    container->serialize(fields);
    container->place = nextContainer;
    const uint64_t dataBytes = header.objectSize - headerSize;
    currentUncompressedFileSize += headerSize + uint64_t{container->uncompressedSize};

    if (isLargeLogContainer(*container, dataBytes)) {
        // Read in slices once the containers before it are handed on.
        largeContainer = std::move(container);
        largeContainerBytes = dataBytes;
        return true;
    }
    container->compressedData.resize(static_cast<size_t>(dataBytes));
    if (compressedFile.readCounted(reinterpret_cast<char*>(container->compressedData.data()),
                                   static_cast<std::streamsize>(dataBytes)) < static_cast<std::streamsize>(dataBytes))
        throw Exception("File::compressedFile2UncompressedFile(): Read beyond end of file.");
    passLogContainer(header.objectSize);
    const uint64_t held = dataBytes + container->uncompressedSize +
                          uint64_t{container->uncompressedSize} / MeanFoundObjectSize * sizeof(LogContainer::ObjectSpan);
    bytesInflating += held;
    inflatingBytes.push_back(held);
    auto job = std::make_unique<InflateJob>();
    job->container = std::move(container);
    inflaters->submit(std::move(job));
    return true;
}

void File::passLogContainer(uint32_t objectSize) {
    const uint32_t padding = objectSize % 4;
    if (padding) compressedFile.seekg(padding, std::ios_base::cur);
    nextContainer.fileOffset += uint64_t{objectSize} + padding;
    ++nextContainer.number;
}

void File::uncompressedFileReadThread(File* file) {
    try {
        while (!file->stopRequested && file->uncompressedFile2ReadWriteQueue()) {
        }
    } catch (...) {
        // A read that came up short met the end of the stream: the object is
        // cut short, by the end of the file or by damage that ended it.
        const bool streamEnded = !file->uncompressedFile.good();
        const ContainerPlace place = file->uncompressedFile.lastReadContainer();
        // The objects before the damage are still handed on. One of them
        // may turn out damaged in decoding: that damage lies first.
        try {
            file->handOnDecodedObjects(true);
        } catch (...) {
            file->noteDamage(place, true, false);
        }
        file->noteDamage(place, true, streamEnded);
    }
    // No one parses the stream any more: let the compressed-file thread stop
    // instead of inflating the rest of the file for nothing.
    file->stopRequested = true;
    file->uncompressedFile.abort();
    file->readWriteQueue.setFileSize(file->readWriteQueue.tellp());
}

bool File::uncompressedFile2ReadWriteQueue() {
    bool more = true;
    while (openDecodeJob->count() < ObjectBatch && openDecodeJob->byteCount() < ObjectBatchBytes) {
        more = cutObject();
        if (!more) break;
    }
    handOnDecodedObjects(!more);
    return more;
}

void File::handOnDecodedObjects(bool all) {
    if (openDecodeJob->count()) {
        bytesDecoding += openDecodeJob->byteCount();
        decoders->submit(std::move(openDecodeJob));
        if (!spareDecodeJobs.empty()) {
            openDecodeJob = std::move(spareDecodeJobs.back());
            spareDecodeJobs.pop_back();
        } else {
            openDecodeJob = std::make_unique<DecodeJob>();
        }
    }
    while (decoders->inFlight() > (all ? 0 : DecodeJobsInFlight) ||
           (decoders->inFlight() > 0 && bytesDecoding > DecodeBytesInFlight)) {
        std::unique_ptr<DecodeJob> job = decoders->next();
        // The objects pass on as one batch, untouched here: their memory is
        // another core's. They count in the queue's bytes before they leave
        // those being decoded, so that bytesAhead() never misses them.
        currentObjectCount += job->countedObjects();
        const uint64_t bytes = job->byteCount();
        readWriteQueue.write(job->take(), bytes);
        bytesDecoding -= bytes;
        if (job->error) {
            // The input ends at the object that failed: the objects cut
            // after it are dropped, not handed on behind a gap.
            while (decoders->inFlight() > 0) bytesDecoding -= decoders->next()->byteCount();
            openDecodeJob->reset();
            std::rethrow_exception(job->error);
        }
        job->reset();
        spareDecodeJobs.push_back(std::move(job));
    }
}

uint64_t File::bytesAhead() const { return bytesDecoding.load() + readWriteQueue.bytesQueued(); }

void File::findObjects(LogContainer& container) {
    constexpr size_t BaseSize = ObjectHeaderBase::BaseHeaderSize;
    const uint8_t* bytes = container.uncompressedData.data();
    const size_t size = container.uncompressedData.size();
    std::vector<LogContainer::ObjectSpan>& spans = container.objectSpans;
    spans.clear();
    // What the reader would take as a whole object of a class at `at`.
    const auto soundObject = [&](size_t at) -> std::optional<LogContainer::ObjectSpan> {
        if (size - at < BaseSize) return std::nullopt;
        uint32_t signature;
        std::memcpy(&signature, bytes + at, sizeof signature);
        if (signature != ObjectHeaderBase::Signature) return std::nullopt;
        ObjectHeaderBase header(1, ObjectType::NoType);
        header.readBaseHeader(bytes + at);
        const ObjectClassInfo& info = classInfo(header.objectType);
        if (!info.known || !info.canHold(header.objectSize) || header.objectSize > size - at) return std::nullopt;
        return LogContainer::ObjectSpan{static_cast<uint32_t>(at), header.objectSize, info.paddingAfter(header.objectSize)};
    };
    // The container mostly starts with the rest of an object begun in the
    // one before: the objects follow the first place that looks like one.
    constexpr int SignatureStart = ObjectHeaderBase::Signature & 0xFF;
    std::optional<LogContainer::ObjectSpan> span;
    for (size_t at = 0; !span && size - at >= BaseSize; ++at) {
        const void* found = std::memchr(bytes + at, SignatureStart, size - at);
        if (!found) break;
        at = static_cast<size_t>(static_cast<const uint8_t*>(found) - bytes);
        span = soundObject(at);
    }
    // Objects of real files are larger than 32 bytes: the list never grows
    // beyond that many, and the reader reads the rest of a container of
    // smaller ones itself.
    const size_t most = size / MeanFoundObjectSize;
    spans.reserve(most);
    while (span && spans.size() < most) {
        spans.push_back(*span);
        const uint64_t at = uint64_t{span->offset} + span->size + span->padding;
        span = at < size ? soundObject(static_cast<size_t>(at)) : std::nullopt;
    }
}

bool File::cutFoundObjects() {
    const std::shared_ptr<LogContainer>& holder = uncompressedFile.readerHolder();
    if (!holder) return false;
    const std::streamoff start = holder->filePosition;
    if (start != spanContainerStart) {
        spanContainerStart = start;
        nextSpan = 0;
    }
    const std::vector<LogContainer::ObjectSpan>& spans = holder->objectSpans;
    const std::streamoff at = static_cast<std::streamoff>(uncompressedFile.tellg()) - start;
    while (nextSpan < spans.size() && spans[nextSpan].offset < at) ++nextSpan;
    if (nextSpan == spans.size() || spans[nextSpan].offset != at) return false;

    // As many as the batch has room for, counted as the reader counts them:
    // the last one may pass the bytes the batch has left.
    const size_t first = nextSpan;
    const size_t roomObjects = ObjectBatch - openDecodeJob->count();
    const uint64_t roomBytes = ObjectBatchBytes - openDecodeJob->byteCount();
    const auto from = spans.begin() + static_cast<std::ptrdiff_t>(first);
    const auto upTo = spans.begin() + static_cast<std::ptrdiff_t>(std::min(spans.size(), first + roomObjects));
    const uint64_t byteLimit = uint64_t{spans[first].offset} + roomBytes;
    const auto end = std::lower_bound(from + 1, upTo, byteLimit, [](const LogContainer::ObjectSpan& span, uint64_t limit) {
        return span.offset < limit;
    });
    const LogContainer::ObjectSpan& last = *(end - 1);
    const uint64_t objectBytes = uint64_t{last.offset} + last.size - spans[first].offset;
    if (!uncompressedFile.peek(static_cast<std::streamsize>(objectBytes))) return false;
    const size_t count = static_cast<size_t>(end - from);
    openDecodeJob->addFound(holder, first, count, objectBytes);
    nextSpan = first + count;
    skippedClasslessObject = false;
    uncompressedFile.seekg(static_cast<std::streamoff>(objectBytes + last.padding));
    uncompressedFile.dropOldData();
    return true;
}

bool File::cutObject() {
    constexpr size_t BaseSize = ObjectHeaderBase::BaseHeaderSize;
    // Where the reader arrives at the objects found ahead, it takes them as
    // they were found, without reading their bytes again.
    if (cutFoundObjects()) return true;
    // Mostly the header is looked at where it lies; at the edge of a
    // container it is read.
    uint8_t copied[BaseSize];
    const uint8_t* head = uncompressedFile.peek(BaseSize);
    if (!head) {
        const auto got = uncompressedFile.readCounted(reinterpret_cast<char*>(copied), BaseSize);
        if (got == 0) return false;  // the stream ends between two objects
        if (got < static_cast<std::streamsize>(BaseSize))
            throw Exception("File::uncompressedFile2ReadWriteQueue(): Read beyond end of file.");
        head = copied;
    } else {
        uncompressedFile.seekg(BaseSize);
    }
    ObjectHeaderBase header(1, ObjectType::NoType);
    header.readBaseHeader(head);
    // An object without a class may have left its padding behind.
    if (header.signature != ObjectHeaderBase::Signature && skippedClasslessObject) {
        if (head != copied) std::memcpy(copied, head, BaseSize);
        head = copied;
        if (skipPadding(copied)) header.readBaseHeader(copied);
    }
    header.requireSignature();
    skippedClasslessObject = false;

    const ObjectClassInfo& info = classInfo(header.objectType);
    if (!info.known) {
        // A type without a class is passed over by its size, never held.
        if (header.objectSize < BaseSize)
            throw Exception("File::uncompressedFile2ReadWriteQueue(): Object size is smaller than the object's header.");
        uncompressedFile.seekg(header.objectSize - BaseSize);
        uncompressedFile.dropOldData();
        skippedClasslessObject = true;
        return true;
    }
    if (header.objectSize < info.headerSize)
        throw Exception("ObjectHeaderBase::read(): Object size is smaller than the object's header.");
    // A size that the class cannot have is damage, found before the body is
    // taken from the stream.
    if (header.objectSize > info.largestSize)
        throw Exception("File::uncompressedFile2ReadWriteQueue(): Object size is larger than its class can hold.");

    const size_t body = header.objectSize - BaseSize;
    if (head != copied && uncompressedFile.peek(static_cast<std::streamsize>(body))) {
        // The whole object lies in one container: it is decoded from there.
        openDecodeJob->addInPlace(head, header.objectSize, uncompressedFile.readerHolder());
        uncompressedFile.seekg(static_cast<std::streamoff>(body));
    } else {
        // It lies across containers (or its header was read): it is copied.
        if (!objectBytes.read(head, header.objectSize, uncompressedFile))
            throw Exception("File::uncompressedFile2ReadWriteQueue(): Read beyond end of file.");
        openDecodeJob->addCopy(objectBytes.data(), objectBytes.size());
        objectBytes.releaseIfLarge();
    }
    if (const uint32_t padding = info.paddingAfter(header.objectSize)) uncompressedFile.seekg(padding);
    uncompressedFile.dropOldData();
    return true;
}

bool File::skipPadding(uint8_t* head) {
    constexpr size_t BaseSize = ObjectHeaderBase::BaseHeaderSize;
    for (size_t skip = 1; skip < 4; ++skip) {
        uint32_t signature;
        std::memcpy(&signature, head + skip, sizeof signature);
        if (signature != ObjectHeaderBase::Signature) continue;
        std::memmove(head, head + skip, BaseSize - skip);
        return uncompressedFile.readCounted(reinterpret_cast<char*>(head + BaseSize - skip),
                                            static_cast<std::streamsize>(skip)) == static_cast<std::streamsize>(skip);
    }
    return false;
}

void File::noteDamage(ContainerPlace place, bool inObjects, bool streamEnded) {
    if (stopRequested) return;
    std::string reason;
    try {
        throw;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "an unknown error";
    }
    std::lock_guard<std::mutex> lock(damageMutex);
    std::optional<ReadDamage>& noted = inObjects ? objectDamage : containerDamage;
    if (noted) return;
    noted = ReadDamage{reason, place, 0};
    if (inObjects) objectDamageIsEndOfStream = streamEnded;
}

std::optional<ReadDamage> File::damage() const {
    std::lock_guard<std::mutex> lock(damageMutex);
    std::optional<ReadDamage> found;
    if (objectDamage && !objectDamageIsEndOfStream)
        found = objectDamage;
    else if (containerDamage)
        found = containerDamage;
    else
        found = objectDamage;
    if (found) found->objectsRead = currentObjectCount.load();
    return found;
}

// Writing

void File::uncompressedFileWriteThread(File* file) {
    try {
        while (!file->stopRequested) {
            file->readWriteQueue2UncompressedFile();
            if (!file->readWriteQueue.good()) break;
        }
    } catch (...) {
        file->uncompressedFileThreadException = std::current_exception();
        file->stopRequested = true;
    }
    // Whoever waits to hand us objects must not wait for ever.
    file->readWriteQueue.abort();
    const std::streampos end = file->uncompressedFile.tellp();
    file->uncompressedFile.setFileSize(end < 0 ? 0 : static_cast<std::streamsize>(end));
}

void File::readWriteQueue2UncompressedFile() {
    std::unique_ptr<ObjectHeaderBase> object(readWriteQueue.read());
    if (!object) return;
    object->write(uncompressedFile);
    if (countsAsObject(object->objectType)) ++currentObjectCount;
}

void File::compressedFileWriteThread(File* file) {
    // Runs until the stream ends, so that every object serialised reaches
    // the file, even after the uncompressed-file thread failed.
    try {
        do {
            file->uncompressedFile2CompressedFile();
        } while (file->uncompressedFile.good());
    } catch (...) {
        file->compressedFileThreadException = std::current_exception();
        // Nothing takes the stream's bytes any more: stop the
        // uncompressed-file thread rather than let it wait for room, or fill
        // memory, for ever.
        file->stopRequested = true;
        file->uncompressedFile.abort();
    }
}

void File::uncompressedFile2CompressedFile() {
    LogContainer logContainer;
    const uint32_t size = uncompressedFile.defaultLogContainerSize();
    logContainer.uncompressedData.resize(size);
    uncompressedFile.read(reinterpret_cast<char*>(logContainer.uncompressedData.data()), size);
    logContainer.uncompressedSize = static_cast<uint32_t>(uncompressedFile.gcount());
    logContainer.uncompressedData.resize(logContainer.uncompressedSize);
    if (compressionLevel != 0)
        logContainer.compress(LogContainer::CompressionZlib, compressionLevel);
    else
        logContainer.compress(LogContainer::CompressionStored, 0);
    logContainer.write(compressedFile);
    if (!compressedFile.good()) throw Exception("File::uncompressedFile2CompressedFile(): Error writing the file.");
    currentUncompressedFileSize += logContainer.internalHeaderSize() + uint64_t{logContainer.uncompressedSize};
    uncompressedFile.dropOldData();
}

// Closing

void File::close() {
    if (!compressedFile.is_open()) return;
    if (openMode & std::ios_base::in) {
        closeRead();
    } else if (openMode & std::ios_base::out) {
        closeWrite();
    } else {
        compressedFile.close();
    }
}

void File::closeRead() {
    stopRequested = true;
    compressedFile.close();
    uncompressedFile.abort();
    readWriteQueue.abort();
    if (compressedFileThread.joinable()) compressedFileThread.join();
    if (uncompressedFileThread.joinable()) uncompressedFileThread.join();
}

void File::closeWrite() {
    readWriteQueue.setFileSize(readWriteQueue.tellp());
    if (uncompressedFileThread.joinable()) uncompressedFileThread.join();
    reportThreadException("uncompressedFileThread", uncompressedFileThreadException);
    if (compressedFileThread.joinable()) compressedFileThread.join();
    reportThreadException("compressedFileThread", compressedFileThreadException);

    try {
        if (writeRestorePoints) {
            uncompressedFile.nextLogContainer();
            const std::streampos offset = compressedFile.tellp();
            statistics.restorePointOffset = offset < 0 ? 0 : static_cast<uint64_t>(offset);
            readWriteQueue2UncompressedFile();
            uncompressedFile2CompressedFile();
        }
        const std::streampos end = compressedFile.tellp();
        statistics.fileSize = end < 0 ? 0 : static_cast<uint64_t>(end);
        statistics.uncompressedFileSize = currentUncompressedFileSize;
        statistics.objectCount = static_cast<uint32_t>(currentObjectCount.load());
        compressedFile.seekp(0);
        statistics.write(compressedFile);
    } catch (const std::exception& e) {
        std::cerr << "File::close(): " << e.what() << std::endl;
    }
    compressedFile.close();
    if (!compressedFile.good()) std::cerr << "File::close(): Error writing the file." << std::endl;
}

}  // namespace blf
