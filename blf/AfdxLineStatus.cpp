/*
 * Reads, writes and sizes one line status on its own, through its own serialize only, covering
 * just its fields.
 */
#include "blf/AfdxLineStatus.h"

namespace blf {

void AfdxLineStatus::read(AbstractFile& is) { readRecord(*this, is); }
void AfdxLineStatus::write(AbstractFile& os) { writeRecord(*this, os); }
uint32_t AfdxLineStatus::calculateObjectSize() const { return recordSize(*this); }

}  // namespace blf
