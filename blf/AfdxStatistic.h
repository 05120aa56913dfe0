/*
 * Declares an AFDX statistic whose constructor passes its type to ObjectHeader and whose fields,
 * all zero by default, serialize lists in this order.
 */
#pragma once

#include <cstdint>

#include "blf/ObjectHeader.h"

namespace blf {

// Counters of an AFDX channel; nothing in it is interpreted.
class AfdxStatistic : public ObjectHeader {
public:
    AfdxStatistic();
    void serialize(Archive& ar) override;

    // The only named field; the archive copies the reserved counters after it without interpreting
    // them.
    uint16_t channel = 0;
    uint16_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint32_t reserved3 = 0;
    uint32_t reserved4 = 0;
    uint32_t reserved5 = 0;
    uint32_t reserved6 = 0;
    uint32_t reserved7 = 0;
    uint32_t reserved8 = 0;
    uint32_t reserved9 = 0;
    uint32_t reserved10 = 0;
    uint32_t reserved11 = 0;
    uint32_t reserved12 = 0;
    uint32_t reserved13 = 0;
    uint32_t reserved14 = 0;
};

}  // namespace blf
