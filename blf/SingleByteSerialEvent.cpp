/*
 * Reads, writes and sizes the record by itself, through the record helpers over its serialize.
 */
#include "blf/SingleByteSerialEvent.h"

namespace blf {

void SingleByteSerialEvent::read(AbstractFile& is) { readRecord(*this, is); }
void SingleByteSerialEvent::write(AbstractFile& os) { writeRecord(*this, os); }
uint32_t SingleByteSerialEvent::calculateObjectSize() const { return recordSize(*this); }

}  // namespace blf
