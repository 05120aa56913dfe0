/*
 * Serializes a MOST150 allocation table: header, channel and two words, table length, a reserved
 * word, then that many table bytes.
 */
#include "blf/Most150AllocTab.h"

namespace blf {

Most150AllocTab::Most150AllocTab() : ObjectHeader2(ObjectType::Most150AllocTab) {}

void Most150AllocTab::serialize(Archive& ar) {
    ObjectHeader2::serialize(ar);
    ar(channel, reserved1, reserved2);
    ar.lengthOf(tableLength, tableData);
    ar(reserved3);
    ar.counted(tableData, tableLength);
}

}  // namespace blf
