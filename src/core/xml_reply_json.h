#pragma once
// The JSON form of a reply message, as the identity exports answer it. Texts
// are GBK and stay GBK: characters outside ASCII are written as themselves.
#include <string>
#include <string_view>

namespace vusk::core {

// A text holding "?xml version" that reads as a message becomes
// {"result":<object>}: the root DATA is dropped and its children are the
// members of the object; an element holding only text is a string, one
// without content an empty object, one with child elements an object (its
// own text is dropped), and elements of one name in one parent an array.
// Attributes are dropped. The object is written indented, members in the
// writer's hash order. Elements nested deeper than kMaxJsonElementDepth are
// written as the string of their content, so the answer always reads back.
// A text cut short keeps the elements completed before the cut. Any other
// text (no "?xml version", no message frame) is returned unchanged.
// Never throws for any input (allocation failures aside).
std::string XmlReplyToJson(std::string_view text);

// Levels of elements below DATA written as JSON objects; the JSON reader
// refuses nesting past json::MaxNestingDepth and each level can cost two.
inline constexpr int kMaxJsonElementDepth = 250;

// Replaces each \uXXXX escape of a JSON text by its character in GBK (a
// surrogate pair by the one character it encodes). Escaped backslashes are
// skipped, GBK double-byte characters are stepped over whole. An escape is
// kept as it stands when it is not four hexadecimal digits, a lone surrogate,
// a character GBK lacks, or a character that must stay escaped inside a JSON
// string (quotation mark, backslash, codes below 0x20): so a JSON text stays
// one that reads back as the same value.
std::string DecodeUnicodeEscapes(std::string_view text);

}  // namespace vusk::core
