#include "blf/File.h"

#include <cstring>
#include <iostream>
#include <memory>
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

void reportWorkerException(const char* worker, const std::exception_ptr& exception) {
    if (!exception) return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        std::cerr << worker << " exited with exception: " << e.what() << std::endl;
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
      uncompressedFileThreadRunning(false),
      compressedFileThreadRunning(false),
      workersStarted(false) {
    readWriteQueue.setBufferSize(10);
    uncompressedFile.setBufferSize(uncompressedFile.defaultLogContainerSize());
}

File::~File() { close(); }

void File::open(const std::string& filename, std::ios_base::openmode mode) { open(filename.c_str(), mode); }

void File::open(const char* filename, std::ios_base::openmode mode) {
    if (compressedFile.is_open() || workersStarted) return;
    // Only a regular file can be read as a BLF file; a directory or a device
    // would "open" and then fail in unhelpful ways.
    if ((mode & std::ios_base::in) && !isRegularFile(filename)) return;
    compressedFile.open(filename, mode | std::ios_base::binary);
    if (!compressedFile.is_open()) return;
    openMode = mode;

    if (mode & std::ios_base::in) {
        // Parsed objects are handed on in groups; none may wait in the
        // object worker while it waits for the next container.
        readWriteQueue.setPublishBatch(8);
        uncompressedFile.setBeforeReadWait([this] { readWriteQueue.publish(); });
        statistics.read(compressedFile);
        currentUncompressedFileSize += statistics.statisticsSize;
        const std::streampos first = compressedFile.tellg();
        nextContainer = ContainerPlace{first < 0 ? 0 : static_cast<uint64_t>(first), 1};
        uncompressedFileThreadRunning = true;
        compressedFileThreadRunning = true;
        workersStarted = true;
        uncompressedFileThread = std::thread(uncompressedFileReadThread, this);
        compressedFileThread = std::thread(compressedFileReadThread, this);
    } else if (mode & std::ios_base::out) {
        statistics.write(compressedFile);
        currentUncompressedFileSize += statistics.statisticsSize;
        uncompressedFileThreadRunning = true;
        compressedFileThreadRunning = true;
        workersStarted = true;
        uncompressedFileThread = std::thread(uncompressedFileWriteThread, this);
        compressedFileThread = std::thread(compressedFileWriteThread, this);
    }
}

bool File::is_open() const { return compressedFile.is_open(); }

bool File::good() const { return workersStarted && readWriteQueue.good(); }

bool File::eof() const { return readWriteQueue.eof(); }

ObjectHeaderBase* File::read() {
    // Without running read workers nothing would ever fill the queue.
    if (!workersStarted || !(openMode & std::ios_base::in)) return nullptr;
    return readWriteQueue.read();
}

void File::write(ObjectHeaderBase* object) {
    // Once the object writer has stopped (it failed), nothing takes objects
    // any more: they are released instead of piling up.
    if (!workersStarted || (openMode & std::ios_base::in) || !uncompressedFileThreadRunning) {
        delete object;
        return;
    }
    readWriteQueue.write(object);
}

uint32_t File::defaultLogContainerSize() const { return uncompressedFile.defaultLogContainerSize(); }

void File::setDefaultLogContainerSize(uint32_t size) { uncompressedFile.setDefaultLogContainerSize(size); }

void File::countObject(const ObjectHeaderBase& object) {
    if (object.objectType != ObjectType::RestorePointContainer) ++currentObjectCount;
}

// Reading

void File::compressedFileReadThread(File* file) {
    try {
        while (file->compressedFileThreadRunning && file->compressedFile2UncompressedFile()) {
        }
    } catch (const std::exception& e) {
        // Damage ends the input here; an error of another kind (memory) as
        // well, and it is kept besides.
        if (!dynamic_cast<const Exception*>(&e)) file->compressedFileThreadException = std::current_exception();
        if (file->compressedFileThreadRunning) file->noteDamage(e, file->nextContainer, false, false);
    } catch (...) {
        file->compressedFileThreadException = std::current_exception();
    }
    file->compressedFileThreadRunning = false;
    const std::streampos end = file->uncompressedFile.tellp();
    file->uncompressedFile.setFileSize(end < 0 ? 0 : static_cast<std::streamsize>(end));
}

bool File::compressedFile2UncompressedFile() {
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
        sliceLogContainer(*container, dataBytes, compressedFile, [this](std::shared_ptr<LogContainer> part) {
            // Nobody takes the slices any more: stop inflating what may be
            // gigabytes.
            if (!compressedFileThreadRunning)
                throw Exception("File::compressedFile2UncompressedFile(): Reading has stopped.");
            uncompressedFile.write(part);
        });
    } else {
        container->compressedData.resize(static_cast<size_t>(dataBytes));
        if (compressedFile.readCounted(reinterpret_cast<char*>(container->compressedData.data()),
                                       static_cast<std::streamsize>(dataBytes)) < static_cast<std::streamsize>(dataBytes))
            throw Exception("File::compressedFile2UncompressedFile(): Read beyond end of file.");
        container->uncompress();
        container->compressedData = std::vector<uint8_t>();  // only the inflated bytes are needed from here on
        uncompressedFile.write(container);
    }
    const uint32_t padding = header.objectSize % 4;
    if (padding) compressedFile.seekg(padding, std::ios_base::cur);
    nextContainer.fileOffset += uint64_t{header.objectSize} + padding;
    ++nextContainer.number;
    return true;
}

void File::uncompressedFileReadThread(File* file) {
    try {
        while (file->uncompressedFileThreadRunning && file->uncompressedFile2ReadWriteQueue()) {
        }
    } catch (const std::exception& e) {
        if (!dynamic_cast<const Exception*>(&e)) file->uncompressedFileThreadException = std::current_exception();
        // A read that came up short met the end of the stream: the object is
        // cut short, by the end of the file or by damage that ended it.
        if (file->uncompressedFileThreadRunning)
            file->noteDamage(e, file->uncompressedFile.lastReadContainer(), true, !file->uncompressedFile.good());
    } catch (...) {
        file->uncompressedFileThreadException = std::current_exception();
    }
    file->uncompressedFileThreadRunning = false;
    // No one parses the stream any more: let the container worker stop
    // instead of inflating the rest of the file for nothing.
    file->compressedFileThreadRunning = false;
    file->uncompressedFile.abort();
    file->readWriteQueue.setFileSize(file->readWriteQueue.tellp());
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

bool File::uncompressedFile2ReadWriteQueue() {
    constexpr size_t BaseSize = ObjectHeaderBase::BaseHeaderSize;
    uint8_t head[BaseSize];
    const auto got = uncompressedFile.readCounted(reinterpret_cast<char*>(head), sizeof head);
    if (got == 0) return false;  // the stream ends between two objects
    if (got < static_cast<std::streamsize>(sizeof head))
        throw Exception("File::uncompressedFile2ReadWriteQueue(): Read beyond end of file.");
    ObjectHeaderBase header(1, ObjectType::NoType);
    header.readBaseHeader(head);
    // An object without a class may have left its padding behind.
    if (header.signature != ObjectHeaderBase::Signature && skippedClasslessObject && skipPadding(head))
        header.readBaseHeader(head);
    header.requireSignature();
    skippedClasslessObject = false;

    std::unique_ptr<ObjectHeaderBase> object(createObject(header.objectType));
    if (!object) {
        // A type without a class is passed over by its size, never held.
        if (header.objectSize < BaseSize)
            throw Exception("File::uncompressedFile2ReadWriteQueue(): Object size is smaller than the object's header.");
        uncompressedFile.seekg(header.objectSize - BaseSize);
        uncompressedFile.dropOldData();
        skippedClasslessObject = true;
        return true;
    }
    // A size that the class cannot have is damage, found before the body is
    // taken from the stream.
    if (header.objectSize > largestObjectSize(header.objectType))
        throw Exception("File::uncompressedFile2ReadWriteQueue(): Object size is larger than its class can hold.");
    if (!object->readAfterBaseHeader(head, uncompressedFile))
        throw Exception("File::uncompressedFile2ReadWriteQueue(): Read beyond end of file.");
    countObject(*object);
    readWriteQueue.write(object.release());
    uncompressedFile.dropOldData();
    return true;
}

void File::noteDamage(const std::exception& e, ContainerPlace place, bool inObjects, bool streamEnded) {
    std::lock_guard<std::mutex> lock(damageMutex);
    std::optional<ReadDamage>& noted = inObjects ? objectDamage : containerDamage;
    if (noted) return;
    noted = ReadDamage{e.what(), place, 0};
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
        while (file->uncompressedFileThreadRunning) {
            file->readWriteQueue2UncompressedFile();
            if (!file->readWriteQueue.good()) file->uncompressedFileThreadRunning = false;
        }
    } catch (...) {
        file->uncompressedFileThreadException = std::current_exception();
    }
    file->uncompressedFileThreadRunning = false;
    // Whoever waits to hand us objects must not wait for ever.
    file->readWriteQueue.abort();
    const std::streampos end = file->uncompressedFile.tellp();
    file->uncompressedFile.setFileSize(end < 0 ? 0 : static_cast<std::streamsize>(end));
}

void File::readWriteQueue2UncompressedFile() {
    std::unique_ptr<ObjectHeaderBase> object(readWriteQueue.read());
    if (!object) return;
    object->write(uncompressedFile);
    countObject(*object);
}

void File::compressedFileWriteThread(File* file) {
    try {
        while (file->compressedFileThreadRunning) {
            file->uncompressedFile2CompressedFile();
            if (!file->uncompressedFile.good()) file->compressedFileThreadRunning = false;
        }
    } catch (...) {
        file->compressedFileThreadException = std::current_exception();
        // Nothing takes the stream's bytes any more: stop the object writer
        // rather than let it wait for room, or fill memory, for ever.
        file->uncompressedFileThreadRunning = false;
        file->uncompressedFile.abort();
    }
    file->compressedFileThreadRunning = false;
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
    compressedFileThreadRunning = false;
    compressedFile.close();
    uncompressedFileThreadRunning = false;
    uncompressedFile.abort();
    readWriteQueue.abort();
    if (compressedFileThread.joinable()) compressedFileThread.join();
    if (uncompressedFileThread.joinable()) uncompressedFileThread.join();
}

void File::closeWrite() {
    readWriteQueue.setFileSize(readWriteQueue.tellp());
    if (uncompressedFileThread.joinable()) uncompressedFileThread.join();
    reportWorkerException("uncompressedFileThread", uncompressedFileThreadException);
    if (compressedFileThread.joinable()) compressedFileThread.join();
    reportWorkerException("compressedFileThread", compressedFileThreadException);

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
