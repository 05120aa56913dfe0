#pragma once

#include <stdexcept>
#include <string>

namespace blf {

// Format errors of the library. The message begins with the class and method
// that met the error, e.g. "LogContainer::uncompress(): uncompress error".
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    explicit Exception(const char* message) : std::runtime_error(message) {}
};

}  // namespace blf
