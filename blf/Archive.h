#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "blf/AbstractFile.h"

namespace blf {

// Fields are stored little-endian; on a little-endian host a field's memory
// image is its disk image, so every fixed-width field is one block copy.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the BLF field archive assumes a little-endian host");

// One declaration of a record's fields, in disk order, serves to read, write
// and size it: every record has a single `serialize(Archive&)` that lists its
// fields through this interface, and the archive decides what happens to them.
//
// Reading decodes from one block that holds the whole object (its objectSize
// bytes), and objectSize is the one authority on where an object ends. A
// fixed field that lies wholly or partly beyond the block keeps the bytes it
// had (zero in a fresh object): independent writers store some objects
// shorter than their full layout. A variable part whose length field runs
// past the end is cut there: the bytes that are there are kept, the length
// field keeps what the file states, and nothing is allocated beyond what the
// block holds; written back, such an object gives what it holds, with length
// fields that count it. Damage inside one object thus costs that object's
// missing bytes, never the objects after it.
//
// Writing appends to a byte buffer; sizing counts the bytes that writing
// would produce, so the two always agree. Bounding counts the most bytes the
// class can ever occupy: every length field at the largest value its width
// can state, and a fixed allowance for parts that no length field counts.
class Archive {
public:
    enum class Mode { Reading, Writing, Sizing, Bounding };

    // What bounding counts for a part without a length field (the bytes up
    // to the end of the object) and so for the fields that newer writers
    // append to a layout: far more than any such part needs, small enough
    // that a damaged objectSize cannot make the reader hold much memory.
    static constexpr uint64_t UncountedPartAllowance = 0x10000;

    explicit Archive(Mode mode) : mode_(mode) {}
    virtual ~Archive() = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    Mode mode() const { return mode_; }
    bool reading() const { return mode_ == Mode::Reading; }
    bool writing() const { return mode_ == Mode::Writing; }

    // Fixed-width fields in order: integers, enums, floating point numbers,
    // std::arrays of them (one block each) and nested records that have
    // their own serialize(Archive&).
    template <class... T>
    Archive& operator()(T&... fields) {
        (item(fields), ...);
        return *this;
    }

    // A length field at its place in the layout, counting the elements of
    // `data` (which follows later through counted()). Writing first sets it
    // from the data's size, taken modulo the field's range.
    template <class Len, class Container>
    void lengthOf(Len& length, const Container& data) {
        static_assert(std::is_unsigned_v<Len>, "length fields are unsigned");
        if (mode_ == Mode::Writing || mode_ == Mode::Sizing) length = static_cast<Len>(data.size());
        fixed(&length, sizeof length);
    }

    // A length field kept by the object's owner (its part follows later
    // through stated()), unless reading cut the object's parts short
    // (`cut`, as stated() found it): then it counts the elements of `data`
    // as lengthOf() does, so that the object is written back as it was
    // read rather than zero-filled up to lengths the file never held.
    template <class Len, class Container>
    void statedLengthOf(Len& length, const Container& data, bool cut) {
        if (cut)
            lengthOf(length, data);
        else
            fixed(&length, sizeof length);
    }

    // A variable part of `length` elements. Reading takes `length` elements,
    // or as many whole elements as the object still holds; writing and
    // sizing use the data's own size taken modulo the length field's range,
    // the same value that lengthOf() stores, so the bytes written always
    // match the length written.
    template <class Container, class Len>
    void counted(Container& data, Len length) {
        static_assert(std::is_unsigned_v<Len>, "length fields are unsigned");
        using T = typename Container::value_type;
        static_assert(std::is_trivially_copyable_v<T>, "variable parts hold plain values");
        switch (mode_) {
        case Mode::Reading:
            readElements(data, uint64_t{length});
            break;
        case Mode::Bounding:
            emit(nullptr, largestPart<T, Len>());
            break;
        default: {
            const uint64_t n = static_cast<Len>(data.size());
            fixed(data.data(), static_cast<size_t>(n * sizeof(T)));
        }
        }
    }

    // A variable part whose length field is kept by the object's owner
    // rather than derived from the data: exactly `length` elements are
    // written, the data's own first and zeros for any shortfall. Reading
    // takes what counted() takes and sets `cut` to whether this part or a
    // part before it in the object was cut at the object's end; the object
    // keeps that for statedLengthOf().
    template <class Container, class Len>
    void stated(Container& data, Len length, bool& cut) {
        static_assert(std::is_unsigned_v<Len>, "length fields are unsigned");
        using T = typename Container::value_type;
        static_assert(std::is_trivially_copyable_v<T>, "variable parts hold plain values");
        if (mode_ == Mode::Reading || mode_ == Mode::Bounding) {
            counted(data, length);
            if (mode_ == Mode::Reading) cut = partCut_;
            return;
        }
        const uint64_t have = std::min<uint64_t>(length, data.size());
        fixed(data.data(), static_cast<size_t>(have * sizeof(T)));
        zeros((uint64_t{length} - have) * sizeof(T));
    }

    // A variable part without a length field: everything up to the end of the
    // object except the last `trailerBytes`, which further fields occupy.
    // When the object is too short even for the fields before it or for the
    // trailer, the part is empty.
    template <class Container>
    void rest(Container& data, size_t trailerBytes = 0) {
        using T = typename Container::value_type;
        static_assert(std::is_trivially_copyable_v<T>, "variable parts hold plain values");
        if (mode_ == Mode::Bounding) {
            emit(nullptr, UncountedPartAllowance);
            return;
        }
        if (mode_ == Mode::Reading) {
            const size_t left = remaining();
            data.resize(left > trailerBytes ? (left - trailerBytes) / sizeof(T) : 0);
        }
        if (!data.empty()) fixed(data.data(), data.size() * sizeof(T));
    }

    // Optional trailing fields: when reading, present exactly when the object
    // has room for their `bytes`; `present` keeps the answer for writing and
    // sizing. Bounding counts them as present.
    bool optional(bool& present, size_t bytes) {
        if (mode_ == Mode::Reading) present = remaining() >= bytes;
        return present || mode_ == Mode::Bounding;
    }

    // Bytes of the object not yet decoded (reading only; 0 otherwise).
    size_t remaining() const { return inSize_ - inPos_; }

    // Copies one fixed-width block between the field and the archive.
    // Reading is decided here rather than through a virtual call: it runs
    // for every field of every object read, mostly with a size known at
    // compile time.
    void fixed(void* field, size_t size) {
        if (mode_ != Mode::Reading) {
            emit(field, size);
        } else if (size <= inSize_ - inPos_) {
            if (size) std::memcpy(field, in_ + inPos_, size);  // an empty part may have no storage
            inPos_ += size;
        } else {
            const size_t n = inSize_ - inPos_;
            if (n) std::memcpy(field, in_ + inPos_, n);
            inPos_ += n;
        }
    }
    // Zero bytes (writing and sizing only).
    virtual void zeros(uint64_t count) = 0;

protected:
    // Writing and sizing take each block here.
    virtual void emit(void* field, size_t size) = 0;

    // The bytes that reading decodes.
    void setInput(const uint8_t* data, size_t size) {
        in_ = data;
        inSize_ = size;
    }

    [[noreturn]] static void failTooLarge();

private:
    // Reads up to `length` elements, as many whole ones as the object holds;
    // a part cut short is noted for stated(). The vector grows only with
    // bytes that are really there.
    template <class Container>
    void readElements(Container& data, uint64_t length) {
        using T = typename Container::value_type;
        const uint64_t whole = remaining() / sizeof(T);
        const uint64_t taken = std::min(length, whole);
        data.resize(static_cast<size_t>(taken));
        fixed(data.data(), static_cast<size_t>(taken * sizeof(T)));
        if (taken < length) {
            inPos_ = inSize_;  // a partial element is not kept
            partCut_ = true;
        }
    }

    // The bytes of the largest part a length field of type Len can count.
    template <class T, class Len>
    static size_t largestPart() {
        const uint64_t bytes = uint64_t{std::numeric_limits<Len>::max()} * sizeof(T);
        return static_cast<size_t>(std::min<uint64_t>(bytes, std::numeric_limits<uint32_t>::max()));
    }

    template <class T>
    struct IsStdArray : std::false_type {};
    template <class T, size_t N>
    struct IsStdArray<std::array<T, N>> : std::true_type {};

    template <class T>
    void item(T& v) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            fixed(&v, sizeof v);
        } else if constexpr (IsStdArray<T>::value) {
            static_assert(std::is_arithmetic_v<typename T::value_type>, "arrays of plain numbers only");
            fixed(v.data(), sizeof v);
        } else {
            v.serialize(*this);
        }
    }

    Mode mode_;
    const uint8_t* in_ = nullptr;
    size_t inSize_ = 0;
    size_t inPos_ = 0;
    bool partCut_ = false;  // reading: a variable part was cut at the object's end
};

// Decodes fields from one object's bytes.
class FieldReader final : public Archive {
public:
    FieldReader(const uint8_t* data, size_t size) : Archive(Mode::Reading) { setInput(data, size); }

    void zeros(uint64_t) override {}

protected:
    void emit(void*, size_t) override {}
};

// Appends fields to a byte buffer.
class FieldWriter final : public Archive {
public:
    explicit FieldWriter(std::vector<uint8_t>& out) : Archive(Mode::Writing), out_(out) {}

    // A stated length may ask for more zeros than any object can hold;
    // that is refused before the buffer grows, not after.
    void zeros(uint64_t count) override {
        if (out_.size() + count > std::numeric_limits<uint32_t>::max()) failTooLarge();
        out_.resize(out_.size() + static_cast<size_t>(count), 0);
    }

protected:
    // Likewise a part that would carry the object past what objectSize can
    // describe is refused before it is copied.
    void emit(void* field, size_t size) override {
        if (!size) return;  // an empty part may have no storage
        const auto* bytes = static_cast<const uint8_t*>(field);
        if (uint64_t{out_.size()} + size > std::numeric_limits<uint32_t>::max()) failTooLarge();
        out_.insert(out_.end(), bytes, bytes + size);
    }

private:
    std::vector<uint8_t>& out_;
};

// Counts the bytes that writing would produce.
class FieldSizer final : public Archive {
public:
    FieldSizer() : Archive(Mode::Sizing) {}

    void zeros(uint64_t count) override { size_ += count; }
    uint64_t size() const { return size_; }

protected:
    void emit(void*, size_t size) override { size_ += size; }

private:
    uint64_t size_ = 0;
};

// Counts the most bytes that an object of a class can occupy (see
// Archive::Mode::Bounding); it reads and changes no field, so it may run on
// any object. The sum stops at the largest objectSize.
class FieldBounder final : public Archive {
public:
    FieldBounder() : Archive(Mode::Bounding) {}

    void zeros(uint64_t count) override { add(count); }
    uint32_t size() const { return static_cast<uint32_t>(size_); }

protected:
    void emit(void*, size_t size) override { add(size); }

private:
    void add(uint64_t count) { size_ = std::min<uint64_t>(size_ + count, std::numeric_limits<uint32_t>::max()); }

    uint64_t size_ = 0;
};

// Records that objects embed (a second base right after the object header,
// or a member) are also read, written and sized on their own. These three
// run a record's own serialize for its static type, so that they cover the
// record's fields alone even when the record is part of a larger object.
template <class Record>
uint32_t recordSize(const Record& record) {
    FieldSizer sizer;
    // Sizing counts, and sets each length field to its data as writing
    // would; it changes no other field.
    const_cast<Record&>(record).Record::serialize(sizer);
    return static_cast<uint32_t>(sizer.size());
}

template <class Record>
void readRecord(Record& record, AbstractFile& is) {
    std::vector<uint8_t> bytes(recordSize(record));
    is.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that ends inside the record shows in its state; the fields
    // that did not arrive keep their values.
    FieldReader fields(bytes.data(), static_cast<size_t>(is.gcount()));
    record.Record::serialize(fields);
}

template <class Record>
void writeRecord(Record& record, AbstractFile& os) {
    std::vector<uint8_t> bytes;
    FieldWriter fields(bytes);
    record.Record::serialize(fields);
    os.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace blf
