#pragma once
// The list texts inside an I1 detail record: "$" between records, "|"
// between fields, "^" between a code and its name, "-" between the additional
// information and the visit records. Texts are GBK.
#include <string>
#include <string_view>
#include <vector>

namespace vusk::identification {

// The items of `text` split at `separator` the way the dialog's string lists
// take text: each separator becomes a line break, so a CR, an LF or a CR LF
// already in the text also ends an item, and a break at the very end makes
// no empty last item ("" gives no item, "a$" gives {"a"}, "a$$b" gives
// {"a", "", "b"}). "|" and "^" are found only as characters of their own,
// never as the trail byte of a double-byte character.
std::vector<std::string> splitItems(std::string_view text, char separator);

// The code of a "code^name" text: the text before its first "^", empty when
// it has none.
std::string codeOf(std::string_view item);

}  // namespace vusk::identification
