#pragma once

#include <cstdint>
#include <string>

#include "blf/ObjectHeader.h"

namespace blf {

// A marker set during the measurement, with three texts.
//
// Unlike the other text objects, the length fields are kept by the owner and
// are not derived from the texts: writing stores text1Length... as they
// stand and writes exactly that many bytes of each text, cutting a longer
// text and filling a shorter one with zeros, so objectSize always agrees
// with the bytes written and nothing beyond a text is ever read.
//
// A marker whose texts reading cut at the object's end (textsCut) is the
// exception: its stated lengths describe bytes the file never held, so its
// lengths count what its texts hold, as in the other text objects, and it
// is written back as it was read instead of growing to what it stated.
class GlobalMarker : public ObjectHeader {
public:
    GlobalMarker();
    void serialize(Archive& ar) override;

    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint8_t reserved4 = 0;
    uint8_t reserved5 = 0;
    uint16_t reserved6 = 0;
    uint32_t text1Length = 0;
    uint32_t text2Length = 0;
    uint32_t text3Length = 0;
    uint32_t reserved7 = 0;
    uint64_t reserved8 = 0;
    std::string text1;  // bytes without a terminator
    std::string text2;
    std::string text3;
    // In memory only: whether reading cut a text at the object's end; the
    // length fields then follow the texts on writing.
    bool textsCut = false;

protected:
    bool padded() const override { return true; }
};

}  // namespace blf
