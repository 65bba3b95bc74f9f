#pragma once
// Percent-encoding for the values put into an address's query: every byte but the unreserved characters
// (letters, digits, '-', '.', '_', '~') becomes %XX, so no value can add a parameter or change the path.
#include <string>

namespace dunk {

std::string PercentEncoded(const std::string& text);

}  // namespace dunk
