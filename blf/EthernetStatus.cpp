#include "blf/EthernetStatus.h"

namespace blf {

EthernetStatus::EthernetStatus() : ObjectHeader(ObjectType::EthernetStatus) {}

void EthernetStatus::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9,
       reserved10);
    // The long form only where the object has room for both words: an
    // object between the two sizes keeps the short form rather than taking
    // words from beyond its end.
    bool longForm = extensionLevel > 1;
    if (ar.optional(longForm, 2 * sizeof(uint32_t))) ar(extension1, extension2);
    if (ar.reading()) extensionLevel = longForm ? 2 : 1;
}

}  // namespace blf
