// Converts the objects of a file in file order, encoding batches of them on
// a few threads of its own while the caller's thread writes the packets of
// earlier batches: writing is then all that the caller's thread does per
// frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "blf/ObjectHeaderBase.h"
#include "blf/OrderedPool.h"
#include "pcapng_exporter.h"

namespace strandel {

// The output is exactly that of converting each object in turn with
// convert_object: every packet is written through `exporter`'s one output
// by the caller's thread, in file order; each object is encoded against the
// mappings present when it was read, and channel metadata is taken on the
// caller's thread in its place, for the objects after it; the messages of
// objects are said in file order as their packets would be written; the
// first packet that cannot be written throws write_error, and nothing after
// it is written or said.
class batch_converter {
public:
    // `threads` 0: every object is converted at once on the caller's
    // thread, as convert_object does.
    batch_converter(pcapng_exporter::PcapngExporter& exporter, uint64_t startdate, unsigned threads);
    // Stops and joins the threads; objects not yet written are dropped.
    ~batch_converter();

    batch_converter(const batch_converter&) = delete;
    batch_converter& operator=(const batch_converter&) = delete;

    // Takes the next object of the file; it is deleted once converted.
    void convert(std::unique_ptr<blf::ObjectHeaderBase> object);

    // Writes the packets of every object taken so far.
    void finish();

    // The bytes of the objects handed to the threads whose packets are not
    // written yet: once convert() returns, at most max_bytes_in_flight, or
    // one batch of any size alone, however slowly the packets are written.
    uint64_t bytes_in_flight() const;
    static constexpr uint64_t max_bytes_in_flight = 8 << 20;

    // Encoding threads worth having here beside the reading pipeline: none
    // where the process may use fewer than six CPUs.
    static unsigned threads_for_this_machine();

private:
    struct batch;

    // Hands the open batch to the threads, then writes the oldest ones
    // while more than the bound are in flight.
    void cut();
    void write_oldest();

    pcapng_exporter::PcapngExporter& exporter_;
    const uint64_t startdate_;
    size_t max_in_flight_;
    uint64_t bytes_in_flight_ = 0;
    std::unique_ptr<batch> open_;
    // A written batch, kept for its memory.
    std::unique_ptr<batch> spare_;
    // Last, so that its threads are joined before anything else here goes.
    std::unique_ptr<blf::OrderedPool<batch>> pool_;
};

}  // namespace strandel
