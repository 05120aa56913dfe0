/*
 * Tags the shared MOST150 message layout with the Most150Message object type.
 */
#include "blf/Most150Message.h"

namespace blf {

Most150Message::Most150Message() : Most150MessageBase(ObjectType::Most150Message) {}

}  // namespace blf
