// scrivel's entry point on the input as an ASC trace.
#include "fuzz_support.h"
#include "scrivel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = fuzz::scratch_path("input.asc");
    static const std::string output = fuzz::scratch_path("output.pcapng");
    fuzz::write_file(input, data, size);
    from_asc(input.c_str(), output.c_str());
    return 0;
}
