/*
 * Serializes the chosen header, then the shared statistic fields; both header variants are
 * instantiated here.
 */
#include "blf/MostStatisticBase.h"

namespace blf {

template <class Header>
void MostStatisticBase<Header>::serialize(Archive& ar) {
    Header::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4);
}

template class MostStatisticBase<ObjectHeader>;
template class MostStatisticBase<ObjectHeader2>;

}  // namespace blf
