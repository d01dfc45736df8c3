#pragma once
// The lines of a registration's diagnosis list (BZBM): "," separates entries
// as a line break does.
#include <string>
#include <string_view>
#include <vector>

namespace vusk::interceptor {

// Lines end at CR, LF, CR LF or ","; an empty line between two breaks or
// before the first counts, while nothing after the last break forms no line
// ("A01," gives {"A01"}, "," gives {""}, "" gives {}).
std::vector<std::string> splitDiagnosisLines(std::string_view text);

}  // namespace vusk::interceptor
