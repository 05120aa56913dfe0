/*
 * Constructs a whole stored Ethernet frame on the shared EthernetFrameExBase layout.
 */
#include "blf/EthernetFrameEx.h"

namespace blf {

EthernetFrameEx::EthernetFrameEx() : EthernetFrameExBase(ObjectType::EthernetFrameEx) {}

}  // namespace blf
