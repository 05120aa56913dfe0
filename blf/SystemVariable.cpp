/*
 * Serializes a system variable: header, reserved words, both lengths and a reserved word, then the
 * name and data bytes.
 */
#include "blf/SystemVariable.h"

namespace blf {

SystemVariable::SystemVariable() : ObjectHeader(ObjectType::SystemVariable) {}

void SystemVariable::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1, reserved2, reserved3);
    ar.lengthOf(nameLength, name);
    ar.lengthOf(dataLength, data);
    ar(reserved4);
    ar.counted(name, nameLength);
    ar.counted(data, dataLength);
}

}  // namespace blf
