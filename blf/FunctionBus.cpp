/*
 * Builds a function bus object; its reading and writing come wholly from FunctionBusBase.
 */
#include "blf/FunctionBus.h"

namespace blf {

FunctionBus::FunctionBus() : FunctionBusBase(ObjectType::FunctionBus) {}

}  // namespace blf
