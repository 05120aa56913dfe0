#include "strandel_run.h"

#include <gtest/gtest.h>

#include "blf/File.h"

namespace strandel_test {

namespace {

// The protocols whose heuristic dissectors may claim a CAN or FlexRay
// payload (for example as network management for identifier 0), so that it
// no longer shows as raw data: the tests switch them off to see every data
// byte.
const std::vector<std::string>& payloadHeuristics() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        const auto r = test_support::runCommand({"tshark", "-G", "heuristic-decodes"});
        for (const std::string& line : test_support::splitLines(r.out)) {
            const auto fields = test_support::splitFields(line, '\t');
            if (fields.size() >= 2 && (fields[0] == "can" || fields[0] == "flexray")) found.push_back(fields[1]);
        }
        return found;
    }();
    return names;
}

}  // namespace

const std::string& strandelProgram() {
    static const std::string path = STRANDEL_PROGRAM;
    return path;
}

test_support::CommandResult runStrandel(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> argv{strandelProgram()};
    argv.insert(argv.end(), args.begin(), args.end());
    return test_support::runCommand(argv, extraEnv);
}

void writeBlf(const std::string& path, std::vector<std::unique_ptr<blf::ObjectHeaderBase>> objects,
              const blf::CalendarTime& startDate) {
    blf::File file;
    file.statistics.startDate = startDate;
    file.open(path, std::ios_base::out);
    ASSERT_TRUE(file.is_open()) << path;
    for (auto& object : objects) file.write(object.release());
    file.close();
}

std::vector<std::string> tsharkFields(const std::string& path, const std::vector<std::string>& fields,
                                      const std::vector<std::string>& preferences) {
    // The test machines install tshark: its absence is a failure, not a
    // reason to skip.
    if (!test_support::haveProgram("tshark")) {
        ADD_FAILURE() << "tshark is required for this test";
        return {};
    }
    test_support::TempDir home;  // no user profile of the machine gets in the way
    std::vector<std::string> argv{"tshark", "-r", path, "-T", "fields", "-E", "separator=;"};
    for (const auto& heuristic : payloadHeuristics()) {
        argv.push_back("--disable-protocol");
        argv.push_back(heuristic);
    }
    for (const auto& preference : preferences) {
        argv.push_back("-o");
        argv.push_back(preference);
    }
    for (const auto& field : fields) {
        argv.push_back("-e");
        argv.push_back(field);
    }
    const test_support::CommandResult result = test_support::runCommand(argv, {"HOME=" + home.path()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return test_support::splitLines(result.out);
}

const std::vector<std::string>& canFields() {
    static const std::vector<std::string> fields = {
        "frame.interface_name", "frame.time_epoch", "frame.packet_flags_direction",
        "can.id", "can.len", "can.flags.xtd", "can.flags.rtr", "can.flags.err",
        "canfd.flags.brs", "canfd.flags.esi", "data.data"};
    return fields;
}

}  // namespace strandel_test
