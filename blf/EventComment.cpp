/*
 * Reads or writes a comment: the header, a reserved word, the text length, another reserved word,
 * then the text bytes.
 */
#include "blf/EventComment.h"

namespace blf {

EventComment::EventComment() : ObjectHeader(ObjectType::EventComment) {}

void EventComment::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(reserved1);
    ar.lengthOf(textLength, text);
    ar(reserved2);
    ar.counted(text, textLength);
}

}  // namespace blf
