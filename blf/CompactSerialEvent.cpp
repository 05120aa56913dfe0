/*
 * Forwards standalone reading, writing and sizing of the compact serial record to the generic
 * record helpers.
 */
#include "blf/CompactSerialEvent.h"

namespace blf {

void CompactSerialEvent::read(AbstractFile& is) { readRecord(*this, is); }
void CompactSerialEvent::write(AbstractFile& os) { writeRecord(*this, os); }
uint32_t CompactSerialEvent::calculateObjectSize() const { return recordSize(*this); }

}  // namespace blf
