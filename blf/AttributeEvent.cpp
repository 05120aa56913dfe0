/*
 * Serialises an attribute event: after the object header come all four byte counts, then the three
 * texts and the data, each as long as its count.
 */
#include "blf/AttributeEvent.h"

namespace blf {

AttributeEvent::AttributeEvent() : ObjectHeader(ObjectType::AttributeEvent) {}

void AttributeEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar.lengthOf(text1Length, text1);
    ar.lengthOf(text2Length, text2);
    ar.lengthOf(text3Length, text3);
    ar.lengthOf(dataLength, data);
    ar.counted(text1, text1Length);
    ar.counted(text2, text2Length);
    ar.counted(text3, text3Length);
    ar.counted(data, dataLength);
}

}  // namespace blf
