/*
 * Tags the shared MOST150 fragment layout with the Most150MessageFragment object type.
 */
#include "blf/Most150MessageFragment.h"

namespace blf {

Most150MessageFragment::Most150MessageFragment() : Most150MessageFragmentBase(ObjectType::Most150MessageFragment) {}

}  // namespace blf
