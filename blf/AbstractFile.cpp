#include "blf/AbstractFile.h"

#include <vector>

namespace blf {

void AbstractFile::skipp(std::streamsize n) {
    const std::vector<char> zeros(n > 0 ? static_cast<size_t>(n) : 0);
    write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

}  // namespace blf
