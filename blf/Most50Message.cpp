/*
 * Tags the shared MOST50 message layout with the Most50Message object type.
 */
#include "blf/Most50Message.h"

namespace blf {

Most50Message::Most50Message() : Most50MessageBase(ObjectType::Most50Message) {}

}  // namespace blf
