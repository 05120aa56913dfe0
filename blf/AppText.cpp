/*
 * Serializes an application text: textLength, set from text when writing, precedes reserved, and
 * the text bytes come last.
 */
#include "blf/AppText.h"

namespace blf {

AppText::AppText() : ObjectHeader(ObjectType::AppText) {}

void AppText::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(source, sourceInfo);
    ar.lengthOf(textLength, text);
    ar(reserved);
    ar.counted(text, textLength);
}

}  // namespace blf
