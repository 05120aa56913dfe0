/*
 * Gives the channel record a standalone read, write and size through the shared record helpers.
 */
#include "blf/LinBusEvent.h"

namespace blf {

void LinBusEvent::read(AbstractFile& is) { readRecord(*this, is); }
void LinBusEvent::write(AbstractFile& os) { writeRecord(*this, os); }
uint32_t LinBusEvent::calculateObjectSize() const { return recordSize(*this); }

}  // namespace blf
