/*
 * Reads or writes an environment variable: the header, both lengths and a reserved word, then the
 * name and data bytes.
 */
#include "blf/EnvironmentVariable.h"

namespace blf {

EnvironmentVariable::EnvironmentVariable() : ObjectHeader(ObjectType::NoType) {}

void EnvironmentVariable::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar.lengthOf(nameLength, name);
    ar.lengthOf(dataLength, data);
    ar(reserved);
    // The bodies come only after every fixed field.
    ar.counted(name, nameLength);
    ar.counted(data, dataLength);
}

}  // namespace blf
