/*
 * Serializes LIN statistics: object header, then channel and nine reserved fields, read and
 * written in this order.
 */
#include "blf/LinStatisticEvent.h"

namespace blf {

LinStatisticEvent::LinStatisticEvent() : ObjectHeader(ObjectType::LinStatisticEvent) {}

void LinStatisticEvent::serialize(Archive& ar) {
    ObjectHeader::serialize(ar);
    ar(channel, reserved1, reserved2, reserved3, reserved4, reserved5, reserved6, reserved7, reserved8, reserved9);
}

}  // namespace blf
