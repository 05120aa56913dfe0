// A strict reader of the pcapng files that scrivel writes, for checking them:
// one little-endian section, interface description blocks with if_name and
// enhanced packet blocks with epb_flags. Anything else throws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scrivel_test {

struct CapturedInterface {
    std::uint16_t link_type = 0;
    std::string name;
};

struct CapturedPacket {
    std::uint32_t interface_id = 0;
    std::uint64_t timestamp_us = 0;
    std::vector<std::uint8_t> data;
    std::uint32_t flags = 0;
};

struct Capture {
    std::vector<CapturedInterface> interfaces;
    std::vector<CapturedPacket> packets;
    // The block kinds in file order: 'S' section header, 'I' interface, 'P' packet.
    std::string blocks;
};

Capture read_pcapng(const std::vector<std::uint8_t>& bytes);

}  // namespace scrivel_test
