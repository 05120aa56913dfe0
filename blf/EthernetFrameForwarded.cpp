/*
 * Constructs a forwarded Ethernet frame on the shared EthernetFrameExBase layout.
 */
#include "blf/EthernetFrameForwarded.h"

namespace blf {

EthernetFrameForwarded::EthernetFrameForwarded() : EthernetFrameExBase(ObjectType::EthernetFrameForwarded) {}

}  // namespace blf
