#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <ios>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "blf/CompressedFile.h"
#include "blf/FileStatistics.h"
#include "blf/LogContainer.h"
#include "blf/ObjectBytes.h"
#include "blf/ObjectHeaderBase.h"
#include "blf/ObjectQueue.h"
#include "blf/ObjectType.h"
#include "blf/OrderedPool.h"
#include "blf/ReadJobs.h"
#include "blf/UncompressedFile.h"

namespace blf {

// What reading needs to know of an object type's class.
struct ObjectClassInfo {
    bool known = false;        // the type has a class
    uint16_t headerSize = 0;   // its header's size
    bool padded = false;       // objectSize % 4 zero bytes follow its objects
    // The largest objectSize that an object of the class can have: its fixed
    // part, the largest variable parts its length fields can state and an
    // allowance for fields that newer writers append.
    uint32_t largestSize = 0;

    // Whether an object of the class can have this objectSize.
    bool canHold(uint32_t objectSize) const { return objectSize >= headerSize && objectSize <= largestSize; }
    // The zero bytes that follow an object of this objectSize.
    uint32_t paddingAfter(uint32_t objectSize) const { return padded ? objectSize % 4 : 0; }
};

// Damage that ended reading early: what was wrong, and where.
struct ReadDamage {
    std::string reason;         // the format error's text
    ContainerPlace container;   // the log container it was found in, or the one that was due there
    uint64_t objectsRead = 0;   // objects delivered before it
};

// A BLF file being read or written.
//
// Besides the caller's thread, a File runs two threads of its own, named as
// in the code: the compressed-file thread (`compressedFileThread`) moves log
// containers between the file on disk and the uncompressed stream, the
// uncompressed-file thread (`uncompressedFileThread`) moves objects between
// that stream and the object queue.
//
// Reading: open() checks the file statistics header and starts both. The
// compressed-file thread has the log containers inflated (on a small pool of
// threads) and appends them to the stream in file order; the
// uncompressed-file thread cuts objects from the stream and has them decoded
// (on another pool), into the queue, from which read() hands them out in
// file order. What waits between the two threads and the caller is bounded
// in objects and in bytes, whatever the caller's pace, and a single object
// of any size always passes. A format error ends the input where it is met:
// every object before it is still delivered, then read() returns nullptr,
// and damage() tells what ended it (any other failure of a reading thread
// ends the input the same way and is told there too).
//
// Writing: write() queues objects; the uncompressed-file thread serialises
// them into the stream, the compressed-file thread cuts the stream into log
// containers and writes them; close() finishes the file and rewrites its
// header.
//
// Locks: the queue, the stream, the file on disk, the damage record and each
// pool guard their own state with a mutex of their own. No thread ever holds
// two of them at once (a wait on one releases it, and the stream runs its
// hook before a wait without its lock), so there is no lock order to keep.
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
    // How many threads inflate containers and decode objects when reading;
    // by default as many as suit the machine. Set it before open().
    void setReadThreads(ReadThreads threads);

    // After read() has returned nullptr: the damage that ended the input
    // early, or nothing when the input ended where the file does.
    std::optional<ReadDamage> damage() const;

    // Read mode: the bytes of the objects that have been cut from the stream
    // and wait, being decoded or decoded, for read() to hand them out.
    // However slowly the caller reads, it stays within BytesAheadBound,
    // beside a batch of objects or a single object of any size on its way
    // from one stage to the next (each stage takes one when it holds none).
    uint64_t bytesAhead() const;
    static constexpr uint64_t BytesAheadBound = 24 << 20;

    // A new, empty object of the class that `type` selects, or nullptr for a
    // number without a class.
    static ObjectHeaderBase* createObject(ObjectType type);
    // What reading needs to know of the class of `type` before it takes an
    // object's bytes.
    static const ObjectClassInfo& classInfo(ObjectType type);
    // Whether objects of this type count as objects of the file (restore-point
    // containers do not).
    static bool countsAsObject(ObjectType type);
    // Fills the container's objectSpans from its inflated bytes.
    static void findObjects(LogContainer& container);

    FileStatistics statistics;
    // Both counted by a reading or writing thread while the caller may look
    // at them; each on a cache line of its own so that the counting does not
    // slow down the caller's thread.
    alignas(64) std::atomic<uint64_t> currentUncompressedFileSize;
    alignas(64) std::atomic<uint64_t> currentObjectCount;
    alignas(64) int compressionLevel;  // zlib level of written containers; 0 stores them
    bool writeRestorePoints;

private:
    static void uncompressedFileReadThread(File* file);
    static void compressedFileReadThread(File* file);
    static void uncompressedFileWriteThread(File* file);
    static void compressedFileWriteThread(File* file);

    // Hands the next log container on to the stream, in file order, while
    // the containers after it are being inflated; false where the file ends.
    bool compressedFile2UncompressedFile();
    // Cuts the next objects from the stream and has them decoded, handing
    // on those decoded before them; false once the stream has ended and
    // every object is handed on.
    bool uncompressedFile2ReadWriteQueue();
    void readWriteQueue2UncompressedFile();
    void uncompressedFile2CompressedFile();

    // Read mode, compressed-file thread: reads containers ahead to be inflated
    // while there is room in flight; damage met is kept for its turn.
    void readLogContainersAhead();
    // Reads one container up to its inflation; false where the file ends.
    bool readLogContainer();
    // Moves on past the container just read, and its padding.
    void passLogContainer(uint32_t objectSize);

    // Read mode, uncompressed-file thread: takes the next object's bytes from the
    // stream into the open decode job, or passes over an object without a
    // class; false where the stream ends between objects. Damage throws.
    bool cutObject();
    // Takes the objects found ahead from the read position on, as many as
    // the open batch has room for; false if none starts there.
    bool cutFoundObjects();
    // Realigns on the next object after an object without a class whose
    // padding has not been skipped: true when the signature lies within the
    // next three bytes, which `head` then begins with.
    bool skipPadding(uint8_t* head);
    // Has the open decode job decoded, and hands every decoded job on to
    // the queue; with `all`, waits for every job in flight.
    void handOnDecodedObjects(bool all);

    // Keeps what ended a reading thread early, unless reading was stopped
    // (then it is the stop's doing, not damage). Called in a catch block.
    void noteDamage(ContainerPlace place, bool inObjects, bool streamEnded);

    void closeRead();
    void closeWrite();

    std::ios_base::openmode openMode;
    ObjectQueue<ObjectHeaderBase> readWriteQueue;
    UncompressedFile uncompressedFile;
    std::thread uncompressedFileThread;
    // Write mode: what ended each thread early, for close() to report.
    // Reading reports through damage() instead.
    std::exception_ptr uncompressedFileThreadException;
    CompressedFile compressedFile;
    std::thread compressedFileThread;
    std::exception_ptr compressedFileThreadException;
    // Asks both threads to stop, and tells a failure met after it from
    // damage. Set by close() in read mode, by the uncompressed-file thread
    // when it ends reading (nothing takes containers any more), and by a
    // writing thread that failed (nothing takes objects any more). Whether a
    // thread still runs is told by joining it.
    std::atomic<bool> stopRequested;
    // Set once the threads of an open have been started; a File serves one
    // opening.
    bool threadsStarted;

    // Read mode, compressed-file thread: where the next container begins;
    // the containers being inflated (and the bytes they hold); a container
    // too large to hold, waiting for its turn; damage met while reading
    // ahead; where the damage that ended the thread lies.
    ContainerPlace nextContainer;
    std::unique_ptr<OrderedPool<InflateJob>> inflaters;
    uint64_t bytesInflating = 0;
    std::deque<uint64_t> inflatingBytes;
    std::shared_ptr<LogContainer> largeContainer;
    uint64_t largeContainerBytes = 0;
    bool fileEnded = false;
    std::exception_ptr containerReadFailure;
    ContainerPlace containerReadFailurePlace;
    ContainerPlace damagedContainer;

    // Read mode, uncompressed-file thread: the objects being cut from the
    // stream, those being decoded (and their bytes, which the caller may
    // look at), the bytes of the object being taken, and whether the object
    // before was passed over without a class.
    std::optional<ReadThreads> readThreads;
    std::unique_ptr<DecodeJob> openDecodeJob;
    std::unique_ptr<OrderedPool<DecodeJob>> decoders;
    std::atomic<uint64_t> bytesDecoding{0};
    std::vector<std::unique_ptr<DecodeJob>> spareDecodeJobs;
    ObjectBytes objectBytes;  // an object that straddles two containers
    bool skippedClasslessObject = false;
    // The stream position of the container whose objectSpans the reader
    // follows, and the next of them.
    std::streamoff spanContainerStart = -1;
    size_t nextSpan = 0;

    // Damage met by the compressed-file thread and by the uncompressed-file
    // thread. An object found damaged in itself (a wrong signature, an
    // impossible size) lies before anything the compressed-file thread met;
    // an object merely cut short by the end of the stream is the container's
    // damage when there is one.
    mutable std::mutex damageMutex;
    std::optional<ReadDamage> containerDamage;
    std::optional<ReadDamage> objectDamage;
    bool objectDamageIsEndOfStream = false;
};

}  // namespace blf
