// The link types of the packets the converter writes.
#pragma once

#include <cstdint>

namespace strandel {

constexpr uint16_t link_type_ethernet = 1;
constexpr uint16_t link_type_flexray = 210;
constexpr uint16_t link_type_lin = 212;
constexpr uint16_t link_type_socketcan = 227;

}  // namespace strandel
