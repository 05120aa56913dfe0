/*
 * Serializes the text-and-data layout that the function bus objects share.
 */
#include "blf/FunctionBusBase.h"

namespace blf {

void FunctionBusBase::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1, reserved2);
    // Both lengths precede both payloads in the file, so each length is settled before either
    // payload is handled.
    ar.lengthOf(textLength, text);
    ar.lengthOf(dataLength, data);
    ar.counted(text, textLength);
    ar.counted(data, dataLength);
}

}  // namespace blf
