// What the fuzz targets share: scratch files of the running process, for
// the parsers that read from a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A path named `name` in a directory of this process's own, removed with
// its files when the process ends; parallel fuzzing processes never share
// one.
std::string scratch_path(const std::string& name);

// Writes the bytes to `path`, replacing what was there; aborts when it
// cannot, since every later result would be meaningless.
void write_file(const std::string& path, const uint8_t* data, size_t size);

}  // namespace fuzz

// The entry point that every target defines, called once per input by
// libFuzzer or by the replay driver.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
