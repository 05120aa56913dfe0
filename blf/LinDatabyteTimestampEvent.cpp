/*
 * Standalone read, write and size of the timestamp record, each through the shared record helpers.
 */
#include "blf/LinDatabyteTimestampEvent.h"

namespace blf {

void LinDatabyteTimestampEvent::read(AbstractFile& is) { readRecord(*this, is); }
void LinDatabyteTimestampEvent::write(AbstractFile& os) { writeRecord(*this, os); }
uint32_t LinDatabyteTimestampEvent::calculateObjectSize() const { return recordSize(*this); }

}  // namespace blf
