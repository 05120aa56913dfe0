/*
 * Thrown by FieldWriter before a buffer would grow past the 32-bit objectSize limit.
 */
#include "blf/Archive.h"

#include "blf/Exception.h"

namespace blf {

void Archive::failTooLarge() {
    throw Exception("ObjectHeaderBase::write(): Object is larger than objectSize can describe.");
}

}  // namespace blf
