#include "blf/LinMessage2.h"

namespace blf {

LinMessage2::LinMessage2() : ObjectWithRecord(ObjectType::LinMessage2, 1) {}

void LinMessage2::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    LinDatabyteTimestampEvent::serialize(ar);
    ar(data, checksum, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8,
       reserved9);
    // Each group of extension fields is present when the object has room for
    // it, the second only after the first.
    bool first = extensionLevel >= 2;
    bool second = extensionLevel >= 3;
    if (ar.optional(first, sizeof extension1)) {
        ar(extension1);
        if (ar.optional(second, sizeof extension2 + sizeof extension3 + sizeof extension4))
            ar(extension2, extension3, extension4);
    }
    if (ar.reading()) extensionLevel = !first ? 1 : second ? 3 : 2;
}

}  // namespace blf
