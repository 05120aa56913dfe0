/*
 * Serialises a data-lost-end marker as the object header and three reserved fields.
 */
#include "blf/DataLostEnd.h"

namespace blf {

DataLostEnd::DataLostEnd() : ObjectHeader(ObjectType::DataLostEnd) {}

void DataLostEnd::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1, reserved2, reserved3);
}

}  // namespace blf
