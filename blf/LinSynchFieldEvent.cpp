/*
 * Routes the synch-field record's reading, writing and size through the shared readRecord,
 * writeRecord and recordSize helpers.
 */
#include "blf/LinSynchFieldEvent.h"

namespace blf {

void LinSynchFieldEvent::read(AbstractFile& is) { readRecord(*this, is); }
void LinSynchFieldEvent::write(AbstractFile& os) { writeRecord(*this, os); }
uint32_t LinSynchFieldEvent::calculateObjectSize() const { return recordSize(*this); }

}  // namespace blf
