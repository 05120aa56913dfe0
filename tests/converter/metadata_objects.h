// Channel metadata objects for the tests and the fuzz seeds: application
// texts that hold a database channel record or a chunk of an XML channel
// description.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "blf/AppText.h"

namespace metadata_objects {

// An application text from `source` with `sourceInfo`, its text length that
// of `text`.
inline blf::AppText appText(uint32_t source, uint32_t sourceInfo, const std::string& text) {
    blf::AppText object;
    object.source = source;
    object.sourceInfo = sourceInfo;
    object.text = text;
    object.textLength = static_cast<uint32_t>(text.size());
    return object;
}

// A database channel record on `channel` of `busType`.
inline blf::AppText dbRecord(uint32_t busType, uint32_t channel, const std::string& text) {
    return appText(blf::AppTextSourceDbChannel, busType << 16 | channel << 8, text);
}

// One chunk of the XML document `key`, stating `completion` as the length of
// the chunk that completes the document.
inline blf::AppText xmlChunk(uint32_t key, size_t completion, const std::string& text) {
    return appText(blf::AppTextSourceXmlChannels, key << 24 | static_cast<uint32_t>(completion), text);
}

// A whole XML document in one chunk.
inline blf::AppText wholeXml(uint32_t key, const std::string& text) { return xmlChunk(key, text.size(), text); }

// The object on the heap, for the lists of objects that are written or
// converted.
inline std::unique_ptr<blf::AppText> owned(blf::AppText object) {
    return std::make_unique<blf::AppText>(std::move(object));
}

}  // namespace metadata_objects
