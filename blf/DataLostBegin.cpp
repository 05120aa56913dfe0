/*
 * Serialises a data-lost-begin marker as the object header and one reserved word.
 */
#include "blf/DataLostBegin.h"

namespace blf {

DataLostBegin::DataLostBegin() : ObjectHeader(ObjectType::DataLostBegin) {}

void DataLostBegin::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved);
}

}  // namespace blf
