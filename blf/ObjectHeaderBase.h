#pragma once

#include <cstddef>
#include <cstdint>

#include "blf/AbstractFile.h"
#include "blf/Archive.h"
#include "blf/ObjectType.h"

namespace blf {

// The 16-byte header that begins every BLF object and log container, and the
// base of every object class.
//
// A class declares its on-disk fields once, in order, in serialize(); read,
// write and calculateObjectSize all run that one declaration. Reading takes
// the whole object (objectSize bytes) from the stream first and decodes it
// from there, so an object always occupies exactly objectSize bytes whatever
// its class would decode, and nothing of the next object is touched.
class ObjectHeaderBase {
public:
    static constexpr uint32_t Signature = 0x4A424F4C;  // "LOBJ"
    static constexpr uint16_t BaseHeaderSize = 16;

    ObjectHeaderBase(uint16_t headerVersion, ObjectType objectType);
    virtual ~ObjectHeaderBase() = default;

    // Reads one object from the stream. A stream that ends inside the object
    // shows in the stream's state; format errors throw Exception.
    virtual void read(AbstractFile& is);
    // Writes the object, recomputing headerSize and objectSize first.
    virtual void write(AbstractFile& os);
    virtual uint16_t calculateHeaderSize() const;
    // Bytes that write() produces, padding excluded.
    virtual uint32_t calculateObjectSize() const;

    // The on-disk fields in order; every subclass extends it.
    virtual void serialize(Archive& ar);

    // Decodes the five base-header fields from its 16 bytes at `head`,
    // through this class's own field list whatever the object's class.
    void readBaseHeader(const uint8_t* head);
    // Throws the signature error unless `signature` is "LOBJ".
    void requireSignature() const;

    // Reads the object whose base header (16 bytes) has already been taken
    // from the stream into `baseHeader`. Returns false when the stream ended
    // inside the object.
    bool readAfterBaseHeader(const uint8_t* baseHeader, AbstractFile& is);
    // Decodes the object from its whole bytes (objectSize of them, padding
    // excluded), base header included.
    void readFrom(const uint8_t* bytes, size_t size);

    uint32_t signature;
    uint16_t headerSize;
    uint16_t headerVersion;
    uint32_t objectSize;
    ObjectType objectType;

    // Whether objectSize % 4 zero bytes follow the object on disk.
    virtual bool padded() const { return false; }
};

}  // namespace blf
