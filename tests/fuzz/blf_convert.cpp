// The BLF reader followed by the converter's handling of every object, as
// strandel runs them: the input is a BLF file; the output goes nowhere.
#include <memory>
#include <stdexcept>

#include "blf/Exception.h"
#include "blf/File.h"
#include "channels.h"
#include "dispatch.h"
#include "fuzz_support.h"
#include "pcapng_exporter.h"
#include "time_base.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = fuzz::scratch_path("input.blf");
    fuzz::write_file(input, data, size);
    // Channel descriptions are kept for a whole run; each input is a run.
    strandel::detail::reset_xml_channel_mapping();

    blf::File file;
    try {
        file.open(input, std::ios_base::in);
    } catch (const blf::Exception&) {
        return 0;  // not a BLF file
    }
    if (!file.is_open()) return 0;
    pcapng_exporter::PcapngExporter exporter("/dev/null", "");
    const uint64_t startdate = strandel::calculate_startdate(&file);
    while (file.good()) {
        std::unique_ptr<blf::ObjectHeaderBase> object;
        try {
            object.reset(file.read());
        } catch (const std::runtime_error&) {
            break;
        }
        if (!object) break;
        // Nothing that an input holds may make a packet unwritable.
        strandel::convert_object(exporter, object.get(), startdate);
    }
    file.close();
    (void)file.damage();
    (void)strandel::skipped_channel_metadata();
    if (exporter.close() != 0) __builtin_trap();
    return 0;
}
