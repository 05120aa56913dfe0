// Helpers of the tests that run the built strandel program: writing BLF
// input with the library's writer, running the program, and reading its
// output through tshark.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "blf/CalendarTime.h"
#include "blf/ObjectHeaderBase.h"
#include "test_support.h"

namespace strandel_test {

// The path of the built strandel.
const std::string& strandelProgram();

// Runs the built strandel with `args` and the extra environment entries.
test_support::CommandResult runStrandel(const std::vector<std::string>& args,
                                        const std::vector<std::string>& extraEnv = {});

// Writes the objects through blf::File in write mode, in order.
void writeBlf(const std::string& path, std::vector<std::unique_ptr<blf::ObjectHeaderBase>> objects,
              const blf::CalendarTime& startDate = {2024, 6, 3, 12, 8, 30, 15, 250});

// One line per packet: the values of `fields`, joined by ';'. `preferences`
// are passed as "-o" settings ("eth.check_fcs:TRUE"). Fails the calling test
// when tshark is missing or cannot read the file.
std::vector<std::string> tsharkFields(const std::string& path, const std::vector<std::string>& fields,
                                      const std::vector<std::string>& preferences = {});

// The fields the CAN tests look at, in the order their lines hold them.
const std::vector<std::string>& canFields();

}  // namespace strandel_test
