/*
 * Serializes the header, then channel and two reserved fields; it is compiled here for both header
 * kinds that the header file declares extern.
 */
#include "blf/MostLightLockBase.h"

namespace blf {

template <class Header>
void MostLightLockBase<Header>::serialize(Archive& ar) {
    Header::serialize(ar);
    ar(channel, reserved1, reserved2);
}

template class MostLightLockBase<ObjectHeader>;
template class MostLightLockBase<ObjectHeader2>;

}  // namespace blf
