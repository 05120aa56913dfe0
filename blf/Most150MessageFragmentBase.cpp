/*
 * Serializes a MOST150 fragment: header, channel and twelve reserved fields, dataLength, a
 * reserved word, then dataLength bytes of data.
 */
#include "blf/Most150MessageFragmentBase.h"

namespace blf {

void Most150MessageFragmentBase::serialize(Archive& ar) {
    ObjectHeader2::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9,
       reserved10, reserved11, reserved12);
    ar.lengthOf(dataLength, data);
    ar(reserved13);
    ar.counted(data, dataLength);
}

}  // namespace blf
