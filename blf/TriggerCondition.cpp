/*
 * Serializes a trigger condition: header, a reserved word, both text lengths, then both texts at
 * those lengths.
 */
#include "blf/TriggerCondition.h"

namespace blf {

TriggerCondition::TriggerCondition() : ObjectHeader(ObjectType::TriggerCondition) {}

void TriggerCondition::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved);
    ar.lengthOf(text1Length, text1);
    ar.lengthOf(text2Length, text2);
    ar.counted(text1, text1Length);
    ar.counted(text2, text2Length);
}

}  // namespace blf
