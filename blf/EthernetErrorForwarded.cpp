/*
 * Constructs a forwarded damaged Ethernet frame on the shared EthernetFrameExBase layout.
 */
#include "blf/EthernetErrorForwarded.h"

namespace blf {

EthernetErrorForwarded::EthernetErrorForwarded() : EthernetFrameExBase(ObjectType::EthernetErrorForwarded) {}

}  // namespace blf
