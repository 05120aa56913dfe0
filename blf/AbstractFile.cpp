/*
 * Supplies defaults: skipp writes n zeros from one zero-filled buffer and writes nothing when n is
 * not positive; readCounted is read() followed by gcount().
 */
#include "blf/AbstractFile.h"

#include <vector>

namespace blf {

void AbstractFile::skipp(std::streamsize n) {
    const std::vector<char> zeros(n > 0 ? static_cast<size_t>(n) : 0);
    write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

std::streamsize AbstractFile::readCounted(char* s, std::streamsize n) {
    read(s, n);
    return gcount();
}

}  // namespace blf
