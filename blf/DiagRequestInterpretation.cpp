/*
 * Serialises a diagnostic request interpretation: header, three reserved fields, the three text
 * lengths, then the three texts.
 */
#include "blf/DiagRequestInterpretation.h"

namespace blf {

DiagRequestInterpretation::DiagRequestInterpretation() : ObjectHeader(ObjectType::DiagRequestInterpretation) {}

void DiagRequestInterpretation::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1, reserved2, reserved3);
    // All three lengths precede any text, so each counted call knows its size when reading.
    ar.lengthOf(text1Length, text1);
    ar.lengthOf(text2Length, text2);
    ar.lengthOf(text3Length, text3);
    ar.counted(text1, text1Length);
    ar.counted(text2, text2Length);
    ar.counted(text3, text3Length);
}

}  // namespace blf
