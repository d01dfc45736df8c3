#pragma once
// The lenient JSON reader. Beyond standard JSON it takes member names without
// quotes (runs of letters, digits, "_", "$" and bytes >= 0x80) and texts in
// single quotes (same escapes, plus \'). Texts are GBK: a lead byte 0x81-0xFE
// takes its trail byte with it, so a trail byte "\" never starts an escape.
// \uXXXX escapes (surrogate pairs too) become GBK ("?" where GBK has none).
// An unknown escape such as "\d" is kept as it stands, backslash included, so
// unescaped Windows paths survive. A member name read twice keeps its first
// place and takes the later value. Only blanks may follow the top value.
#include <optional>
#include <string_view>

#include "json/value.h"

namespace vusk::json {

// The value `text` holds, or nullopt when it is not JSON.
std::optional<Value> parse(std::string_view text);

}  // namespace vusk::json
