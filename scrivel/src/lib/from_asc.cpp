// The library's one exported entry point.
#include "scrivel.h"

#include "convert.h"

extern "C" SCRIVEL_API void from_asc(const char* input_path, const char* output_path) {
    // A host's mistake must not bring the host down: null paths do nothing,
    // and no exception crosses into C.
    if (input_path == nullptr || output_path == nullptr) return;
    try {
        scrivel::lib::convert_file(input_path, output_path);
    } catch (...) {
    }
}
