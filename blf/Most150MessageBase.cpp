/*
 * Fills in the MOST150 pieces: four single bytes before dataLength and one reserved word after it.
 */
#include "blf/Most150MessageBase.h"

namespace blf {

void Most150MessageBase::serializeSplitWord(Archive& ar) { ar(reserved10, reserved11, reserved12, reserved13); }

void Most150MessageBase::serializeReservedWord(Archive& ar) { ar(reserved14); }

}  // namespace blf
