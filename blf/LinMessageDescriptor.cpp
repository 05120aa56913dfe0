/*
 * Standalone read, write and size of the descriptor record through the shared record helpers.
 */
#include "blf/LinMessageDescriptor.h"

namespace blf {

void LinMessageDescriptor::read(AbstractFile& is) { readRecord(*this, is); }
void LinMessageDescriptor::write(AbstractFile& os) { writeRecord(*this, os); }
uint32_t LinMessageDescriptor::calculateObjectSize() const { return recordSize(*this); }

}  // namespace blf
