/*
 * Reads and writes objects through the field list each class declares in serialize. Reading takes
 * the 16-byte base header, checks its signature and size, pulls the whole object into a per-thread
 * buffer, decodes it from there and then skips any padding. Writing serializes into a per-thread
 * vector, patches objectSize, pads and writes. Both buffers are reused by every object on one
 * thread and are released again after holding more than 4 MiB.
 */
#include "blf/ObjectHeaderBase.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "blf/Exception.h"
#include "blf/ObjectBytes.h"

namespace blf {

namespace {

// One buffer per thread, reused by every write so its capacity is not rebuilt for each object.
std::vector<uint8_t>& scratch() {
    thread_local std::vector<uint8_t> buffer;
    return buffer;
}

void releaseIfLarge(std::vector<uint8_t>& buffer) {
    // Swapping with an empty vector frees the storage, which clear() alone would keep.
    if (buffer.capacity() > ObjectBytes::KeptSize) std::vector<uint8_t>().swap(buffer);
}

ObjectBytes& readBlock() {
    thread_local ObjectBytes block;
    return block;
}

}  // namespace

ObjectHeaderBase::ObjectHeaderBase(uint16_t headerVersion, ObjectType objectType)
    : signature(Signature), headerSize(0), headerVersion(headerVersion), objectSize(0), objectType(objectType) {}

uint16_t ObjectHeaderBase::calculateHeaderSize() const { return BaseHeaderSize; }

void ObjectHeaderBase::serialize(Archive& ar) {
    // headerSize is recomputed only when writing; reading keeps whatever value the file holds.
    if (ar.writing()) headerSize = calculateHeaderSize();
    ar(signature, headerSize, headerVersion, objectSize, objectType);
}

void ObjectHeaderBase::readBaseHeader(const uint8_t* head) {
    FieldReader fields(head, BaseHeaderSize);
    // Calls the base serialize by name, so only the five base fields are decoded even when a
    // subclass overrides the virtual one.
    ObjectHeaderBase::serialize(fields);
}

void ObjectHeaderBase::requireSignature() const {
    if (signature != Signature)
        throw Exception("ObjectHeaderBase::read(): Object signature doesn't match at this position.");
}

void ObjectHeaderBase::read(AbstractFile& is) {
    uint8_t head[BaseHeaderSize];
    const auto got = static_cast<size_t>(is.readCounted(reinterpret_cast<char*>(head), BaseHeaderSize));
    if (got < BaseHeaderSize) {
        // Only the bytes that arrived replace the signature before the check;
        // the short read itself shows in the stream's state.
        FieldReader partial(head, got);
        partial(signature);
        requireSignature();
        return;
    }
    readAfterBaseHeader(head, is);
}

bool ObjectHeaderBase::readAfterBaseHeader(const uint8_t* baseHeader, AbstractFile& is) {
    readBaseHeader(baseHeader);
    requireSignature();
    const uint32_t stated = objectSize;
    // For example, an object of a version-2 class stating objectSize 30 is below 40 and is
    // rejected before any further bytes are read.
    if (stated < calculateHeaderSize())
        throw Exception("ObjectHeaderBase::read(): Object size is smaller than the object's header.");

    // The block is shared by every read on this thread, so its bytes are valid only until the next
    // read.
    ObjectBytes& block = readBlock();
    if (!block.read(baseHeader, stated, is)) {
        block.releaseIfLarge();
        return false;  // cut short; the stream's state tells the same
    }

    // The whole block is decoded, base header included, so the base fields are decoded a second
    // time from the same bytes.
    readFrom(block.data(), block.size());
    block.releaseIfLarge();
    // Padding follows the object: objectSize 42 leaves 42 % 4 = 2 bytes to skip, matching what
    // write appends.
    if (padded() && objectSize % 4) is.seekg(objectSize % 4, std::ios_base::cur);
    return true;
}

void ObjectHeaderBase::readFrom(const uint8_t* bytes, size_t size) {
    FieldReader fields(bytes, size);
    serialize(fields);
}

void ObjectHeaderBase::write(AbstractFile& os) {
    std::vector<uint8_t>& out = scratch();
    out.clear();
    FieldWriter fields(out);
    serialize(fields);
    if (out.size() > std::numeric_limits<uint32_t>::max())
        throw Exception("ObjectHeaderBase::write(): Object is larger than objectSize can describe.");
    objectSize = static_cast<uint32_t>(out.size());
    // objectSize sits 8 bytes in, after signature (4), headerSize (2) and headerVersion (2); the
    // value serialized a moment ago was the old one, so it is patched in place.
    std::memcpy(out.data() + 8, &objectSize, sizeof objectSize);
    if (padded()) out.resize(out.size() + objectSize % 4, 0);
    os.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    releaseIfLarge(out);
}

uint32_t ObjectHeaderBase::calculateObjectSize() const {
    FieldSizer sizer;
    // Sizing counts, and sets each length field to its data as writing
    // would; it changes no other field.
    const_cast<ObjectHeaderBase*>(this)->serialize(sizer);
    return static_cast<uint32_t>(sizer.size());
}

}  // namespace blf
