// The Unicode handling of the date line: white space and lower case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scrivel::text {

// The words of text, split at runs of Unicode white space; none empty.
std::vector<std::string_view> split_words(std::string_view utf8);

// Text in lower case. Beside ASCII this lowers the Latin-1 capitals and the
// Kelvin and Angstrom signs: the only characters outside ASCII whose lower
// case can complete a month word, so for the date line the result is the
// same as with the full Unicode mapping.
std::string to_lower_unicode(std::string_view utf8);

}  // namespace scrivel::text
