/*
 * Tags the shared MOST150 fragment layout with the Most150PktFragment object type.
 */
#include "blf/Most150PktFragment.h"

namespace blf {

Most150PktFragment::Most150PktFragment() : Most150MessageFragmentBase(ObjectType::Most150PktFragment) {}

}  // namespace blf
