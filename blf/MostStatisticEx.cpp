/*
 * Tags the shared statistic layout with MostStatisticEx's type, after a version-2 header.
 */
#include "blf/MostStatisticEx.h"

namespace blf {

MostStatisticEx::MostStatisticEx() : MostStatisticBase(ObjectType::MostStatisticEx) {}

}  // namespace blf
