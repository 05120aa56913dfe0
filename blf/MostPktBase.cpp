/*
 * Declares the MOST packet fields in on-disk order after either header, and instantiates both
 * header variants for the extern declarations.
 */
#include "blf/MostPktBase.h"

namespace blf {

template <class Header>
void MostPktBase<Header>::serialize(Archive& ar) {
    Header::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9,
       reserved10, reserved11, reserved12, reserved13, reserved14);
    // The length field is handled here, but its bytes only come after reserved15, so counted must
    // keep following it.
    ar.lengthOf(dataLength, data);
    ar(reserved15);
    ar.counted(data, dataLength);
}

template class MostPktBase<ObjectHeader>;
template class MostPktBase<ObjectHeader2>;

}  // namespace blf
