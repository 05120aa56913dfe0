/*
 * Serializes a MOST allocation table: header, channel, table length, a reserved word, then that
 * many table bytes.
 */
#include "blf/MostAllocTab.h"

namespace blf {

MostAllocTab::MostAllocTab() : ObjectHeader2(ObjectType::MostAllocTab) {}

void MostAllocTab::serialize(Archive& ar) {
    ObjectHeader2::serialize(ar);
    ar(channel);
    ar.lengthOf(tableLength, tableData);
    ar(reserved1);
    ar.counted(tableData, tableLength);
}

}  // namespace blf
