// The BLF reader followed by the converter's handling of every object, as
// strandel runs them: the input is a BLF file, converted once object by
// object and once through the batch converter on two encoding threads; the
// two outputs must be the same bytes.
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "batch_converter.h"
#include "blf/Exception.h"
#include "blf/File.h"
#include "channels.h"
#include "dispatch.h"
#include "fuzz_support.h"
#include "pcapng_exporter.h"
#include "time_base.h"

namespace {

std::vector<char> contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Converts the file at `input` into `output`: with `threads` 0 object by
// object through convert_object, else through the batch converter. False
// when the input is no BLF file.
bool convert(const std::string& input, const std::string& output, unsigned threads) {
    // Channel descriptions are kept for a whole run; each conversion is a run.
    strandel::detail::reset_xml_channel_mapping();
    blf::File file;
    try {
        file.open(input, std::ios_base::in);
    } catch (const blf::Exception&) {
        return false;  // not a BLF file
    }
    if (!file.is_open()) return false;
    pcapng_exporter::PcapngExporter exporter(output, "");
    const uint64_t startdate = strandel::calculate_startdate(&file);
    {
        std::unique_ptr<strandel::batch_converter> batches;
        if (threads) batches = std::make_unique<strandel::batch_converter>(exporter, startdate, threads);
        while (file.good()) {
            std::unique_ptr<blf::ObjectHeaderBase> object;
            try {
                object.reset(file.read());
            } catch (const std::runtime_error&) {
                break;
            }
            if (!object) break;
            // Nothing that an input holds may make a packet unwritable.
            if (batches)
                batches->convert(std::move(object));
            else
                strandel::convert_object(exporter, object.get(), startdate);
        }
        if (batches) batches->finish();
    }
    file.close();
    (void)file.damage();
    (void)strandel::skipped_channel_metadata();
    if (exporter.close() != 0) __builtin_trap();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = fuzz::scratch_path("input.blf");
    static const std::string inOrder = fuzz::scratch_path("in-order.pcapng");
    static const std::string batched = fuzz::scratch_path("batched.pcapng");
    fuzz::write_file(input, data, size);
    if (!convert(input, inOrder, 0)) return 0;
    convert(input, batched, 2);
    if (contents(inOrder) != contents(batched)) __builtin_trap();
    return 0;
}
