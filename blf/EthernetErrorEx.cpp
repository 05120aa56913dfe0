/*
 * Constructs a damaged Ethernet frame on the shared EthernetFrameExBase layout.
 */
#include "blf/EthernetErrorEx.h"

namespace blf {

EthernetErrorEx::EthernetErrorEx() : EthernetFrameExBase(ObjectType::EthernetErrorEx) {}

}  // namespace blf
