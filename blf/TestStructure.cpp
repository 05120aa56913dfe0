#include "blf/TestStructure.h"

namespace blf {

TestStructure::TestStructure() : ObjectHeader(ObjectType::TestStructure) {}

void TestStructure::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1, reserved2, reserved3, reserved4, reserved5, reserved6);
    ar.lengthOf(text1Length, text1);
    ar.lengthOf(text2Length, text2);
    ar.lengthOf(text3Length, text3);
    // The archive counts each code unit as two bytes, also when it checks a
    // length against the object.
    ar.counted(text1, text1Length);
    ar.counted(text2, text2Length);
    ar.counted(text3, text3Length);
}

}  // namespace blf
