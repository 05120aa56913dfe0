#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <ios>
#include <string>
#include <thread>

#include "blf/CompressedFile.h"
#include "blf/FileStatistics.h"
#include "blf/ObjectHeaderBase.h"
#include "blf/ObjectQueue.h"
#include "blf/ObjectType.h"
#include "blf/UncompressedFile.h"

namespace blf {

// A BLF file being read or written.
//
// Reading: open() checks the file statistics header and starts two workers:
// one inflates the log containers into the uncompressed stream, the other
// parses objects from it into a queue of at most ten, from which read()
// hands them out in file order. A format error ends the input where it is
// met: every object before it is still delivered, then read() returns
// nullptr.
//
// Writing: write() queues objects; one worker serialises them into the
// uncompressed stream, the other cuts the stream into log containers and
// writes them; close() finishes the file and rewrites its header.
class File {
public:
    File();
    virtual ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens for reading when mode holds `in`, else for writing when it holds
    // `out`. The caller tests is_open(); a header signature other than
    // "LOGG" throws Exception. A File opens once: after it has run, a
    // further open() leaves is_open() false.
    virtual void open(const char* filename, std::ios_base::openmode mode = std::ios_base::in);
    virtual void open(const std::string& filename, std::ios_base::openmode mode = std::ios_base::in);
    virtual bool is_open() const;
    virtual bool good() const;
    virtual bool eof() const;
    // The next object (owned by the caller), or nullptr at the end.
    virtual ObjectHeaderBase* read();
    // Queues an object for writing; the file owns it from now on.
    virtual void write(ObjectHeaderBase* object);
    virtual void close();
    virtual uint32_t defaultLogContainerSize() const;
    virtual void setDefaultLogContainerSize(uint32_t defaultLogContainerSize);

    // A new, empty object of the class that `type` selects, or nullptr for a
    // number without a class.
    static ObjectHeaderBase* createObject(ObjectType type);

    FileStatistics statistics;
    // Both counted by a worker while the caller may look at them; each on a
    // cache line of its own so that the counting does not slow down the
    // caller's thread.
    alignas(64) std::atomic<uint64_t> currentUncompressedFileSize;
    alignas(64) std::atomic<uint64_t> currentObjectCount;
    alignas(64) int compressionLevel;  // zlib level of written containers; 0 stores them
    bool writeRestorePoints;

private:
    static void uncompressedFileReadThread(File* file);
    static void compressedFileReadThread(File* file);
    static void uncompressedFileWriteThread(File* file);
    static void compressedFileWriteThread(File* file);

    void compressedFile2UncompressedFile();
    // Reads one object into the queue; false once the stream has ended.
    bool uncompressedFile2ReadWriteQueue();
    void readWriteQueue2UncompressedFile();
    void uncompressedFile2CompressedFile();

    void closeRead();
    void closeWrite();
    void countObject(const ObjectHeaderBase& object);

    std::ios_base::openmode openMode;
    ObjectQueue<ObjectHeaderBase> readWriteQueue;
    UncompressedFile uncompressedFile;
    std::thread uncompressedFileThread;
    std::exception_ptr uncompressedFileThreadException;
    std::atomic<bool> uncompressedFileThreadRunning;
    CompressedFile compressedFile;
    std::thread compressedFileThread;
    std::exception_ptr compressedFileThreadException;
    std::atomic<bool> compressedFileThreadRunning;
    // Set once the workers of an open have been started; a File serves one
    // opening.
    bool workersStarted;
};

}  // namespace blf
