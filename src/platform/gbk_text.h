#pragma once
// GBK-aware text helpers. GBK trail bytes run 0x40-0xFE, so a trail byte can be
// "\", "|", "^", "[", "]", "{", "}", "@" or an ASCII letter: every split, search
// for those bytes, case fold or cut at a character count must step over
// double-byte characters (a lead byte 0x81-0xFE takes the next byte with it).
#include <string>
#include <string_view>
#include <vector>

namespace vusk::platform::gbk {

// Inline: every GBK-aware scan calls these once per character.
inline bool isLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline bool isTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE; }
// Length in bytes of the character starting at `pos` (1 or 2). A lead byte
// followed by a byte outside 0x40-0xFE (or by nothing) counts alone, so a
// damaged text never swallows the markup byte after it.
inline size_t charLength(std::string_view text, size_t pos) {
    return pos + 1 < text.size() && isLeadByte(static_cast<unsigned char>(text[pos])) &&
                   isTrailByte(static_cast<unsigned char>(text[pos + 1]))
               ? 2
               : 1;
}
// Every `from` below must stand on a character boundary (0, or a position a
// previous search returned, plus the found text's length).
// Position of the first `c` (an ASCII byte) standing as a character of its
// own at or after `from`, or npos.
size_t find(std::string_view text, char c, size_t from = 0);
size_t find(std::string_view text, std::string_view needle, size_t from = 0);
// Case-insensitive (ASCII letters only, double-byte characters compared as they are).
size_t ifind(std::string_view text, std::string_view needle, size_t from = 0);
// Always one piece more than there are separators: "" gives {""}, "a|" gives {"a", ""}.
std::vector<std::string> split(std::string_view text, char separator);
std::string toUpperAscii(std::string_view text);
std::string toLowerAscii(std::string_view text);
bool iequals(std::string_view a, std::string_view b);
bool istartsWith(std::string_view text, std::string_view prefix);
// Every occurrence, left to right, not overlapping; an empty `from` changes nothing.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string ireplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Removes bytes of code 32 and below from both ends (the platform's Trim).
std::string trim(std::string_view text);
// The first `count` characters (a double-byte character counts as one).
std::string leftChars(std::string_view text, size_t count);
// `count` characters from the character at `first` (counted from 0); fewer,
// or none, when the text is shorter.
std::string midChars(std::string_view text, size_t first, size_t count);
size_t charCount(std::string_view text);
// The longest start of at most `maxBytes` bytes, and the longest end of at
// most `maxBytes` bytes, that split no double-byte character (a character
// that would be cut is left out).
std::string leftBytes(std::string_view text, size_t maxBytes);
std::string rightBytes(std::string_view text, size_t maxBytes);
// Text up to the first `c` (the whole text when there is none).
std::string before(std::string_view text, char c);

}  // namespace vusk::platform::gbk
