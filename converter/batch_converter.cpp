#include "batch_converter.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "dispatch.h"
#include "packet_recording.h"
#include "usable_cpus.h"

namespace strandel {

namespace {

// A batch closes at this many objects or bytes of objects: the hand-over
// between threads (a wake-up) then costs little per object, and memory stays
// small whatever the size of the objects.
constexpr size_t batch_objects = 512;
constexpr uint64_t batch_bytes = 128 << 10;

}  // namespace

struct batch_converter::batch {
    std::vector<std::unique_ptr<blf::ObjectHeaderBase>> objects;
    uint64_t bytes = 0;  // their object sizes
    uint64_t startdate = 0;
    pcapng_exporter::packet_recording recording;
    // A recording copy holding the mappings present when the batch was cut.
    // It goes only on the caller's thread, once the batch is back: while it
    // lives, the exporter cannot change its mapping list in place under a
    // thread that reads it, but copies the list instead.
    std::optional<pcapng_exporter::PcapngExporter> exporter;
    std::exception_ptr error;  // what stopped the encoding, after the packets recorded

    void run() {
        try {
            for (std::unique_ptr<blf::ObjectHeaderBase>& object : objects) {
                convert_object(*exporter, object.get(), startdate);
                object.reset();
            }
        } catch (...) {
            error = std::current_exception();
        }
    }
};

batch_converter::batch_converter(pcapng_exporter::PcapngExporter& exporter, uint64_t startdate, unsigned threads)
    : exporter_(exporter), startdate_(startdate), max_in_flight_(2 * size_t{threads}) {
    if (threads == 0) return;
    open_ = std::make_unique<batch>();
    pool_ = std::make_unique<blf::OrderedPool<batch>>(threads);
}

batch_converter::~batch_converter() = default;

uint64_t batch_converter::bytes_in_flight() const { return bytes_in_flight_; }

unsigned batch_converter::threads_for_this_machine() {
    // An object is slower to encode on a thread of its own than on the
    // caller's: it comes from another core, and is freed away from the one
    // that allocated it. One encoding thread is then slower than none, and
    // two only pay where the reading pipeline leaves them cores.
    const unsigned cores = usable_cpus();
    if (cores < 6) return 0;
    return std::clamp(cores / 4, 2u, 4u);
}

void batch_converter::convert(std::unique_ptr<blf::ObjectHeaderBase> object) {
    if (!pool_) {
        convert_object(exporter_, object.get(), startdate_);
        return;
    }
    if (changes_mappings(*object)) {
        // The objects before it are encoded with the mappings as they are
        // now, the objects after it with what it adds.
        cut();
        convert_object(exporter_, object.get(), startdate_);
        return;
    }
    open_->bytes += object->objectSize;
    open_->objects.push_back(std::move(object));
    if (open_->objects.size() >= batch_objects || open_->bytes >= batch_bytes) cut();
}

void batch_converter::finish() {
    if (!pool_) return;
    cut();
    while (pool_->inFlight() > 0) write_oldest();
}

void batch_converter::cut() {
    if (open_->objects.empty()) return;
    open_->startdate = startdate_;
    open_->exporter.emplace(exporter_.recording_into(open_->recording));
    bytes_in_flight_ += open_->bytes;
    pool_->submit(std::move(open_));
    open_ = spare_ ? std::move(spare_) : std::make_unique<batch>();
    while (pool_->inFlight() > max_in_flight_ || (pool_->inFlight() > 0 && bytes_in_flight_ > max_bytes_in_flight))
        write_oldest();
}

void batch_converter::write_oldest() {
    std::unique_ptr<batch> done = pool_->next();
    bytes_in_flight_ -= done->bytes;
    exporter_.write_recorded(done->recording);
    if (done->error) std::rethrow_exception(done->error);
    done->exporter.reset();
    done->recording.clear();
    done->objects.clear();
    done->bytes = 0;
    spare_ = std::move(done);
}

}  // namespace strandel
