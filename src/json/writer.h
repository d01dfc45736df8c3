#pragma once
// JSON writers. Members of every object stand in descending order of the hash
// of their names (equal hashes keep insertion order); array items keep their
// order. Inside names and strings only the quotation mark, the backslash and
// NUL (as \u0000) are escaped; every other byte, GBK text, "/" and control
// characters included, is written unchanged, and a GBK character whose trail
// byte is "\" stays whole. A lone GBK lead byte just before an escaped quote
// or NUL is written as "?", since read back it would swallow the backslash. Numbers are written as their lexeme: as read, or
// the shortest text that reads back as the same double; a double built in code
// with no JSON form (NaN, infinity) is written as null.
#include <cstdint>
#include <string>
#include <string_view>

#include "json/value.h"

namespace vusk::json {

// h = h * 129 + c + 0x9E370001 (mod 2^32) over the UTF-16 code units of the
// GBK name, starting from 0.
std::uint32_t memberNameHash(std::string_view gbkName);

// The inside of a JSON string (no quotes) for a value put into a request
// text built by concatenation: the quotation mark, the backslash and bytes
// below 0x20 escaped (\u00XX for the controls), GBK characters whole, so a
// clean value keeps its bytes and no value can end its string early.
std::string escapeForTemplate(std::string_view gbkText);

// No blank or line break between tokens.
std::string writeCompact(const Value& value);
// One item or member per line, nested levels indented by `indent` blanks.
std::string writeIndented(const Value& value, int indent = 2);

}  // namespace vusk::json
