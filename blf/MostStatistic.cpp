/*
 * Tags the shared statistic layout with MostStatistic's type, after a version-1 header.
 */
#include "blf/MostStatistic.h"

namespace blf {

MostStatistic::MostStatistic() : MostStatisticBase(ObjectType::MostStatistic) {}

}  // namespace blf
