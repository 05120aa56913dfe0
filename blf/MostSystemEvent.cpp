/*
 * Tags the version-2 statistic layout with MostSystemEvent's type, sharing MostStatisticEx's
 * fields.
 */
#include "blf/MostSystemEvent.h"

namespace blf {

MostSystemEvent::MostSystemEvent() : MostStatisticBase(ObjectType::MostSystemEvent) {}

}  // namespace blf
