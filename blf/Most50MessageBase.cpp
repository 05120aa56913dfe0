/*
 * Fills in the MOST50 pieces: a 16-bit word and two bytes before dataLength, and one reserved word
 * after.
 */
#include "blf/Most50MessageBase.h"

namespace blf {

void Most50MessageBase::serializeSplitWord(Archive& ar) { ar(reserved10, reserved11, reserved12); }

void Most50MessageBase::serializeReservedWord(Archive& ar) { ar(reserved13); }

}  // namespace blf
