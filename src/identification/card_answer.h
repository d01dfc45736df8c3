#pragma once
// The card driver's answer: eleven items separated by "|" (pooling-area code,
// identity number, card number, card identification, name, reset information,
// specification version, issue date, validity, terminal number, terminal
// device number).
#include <string>
#include <string_view>
#include <vector>

#include "identification/card_out.h"

namespace vusk::identification {

inline constexpr size_t kCardAnswerItems = 11;

// The items of a bar-separated driver text, split GBK-aware; one trailing bar
// adds no item ("a|b|" holds two, "" none).
std::vector<std::string> splitBarItems(std::string_view text);

// Fills the record from a driver answer and sets Code 1. Split GBK-aware, so
// a name whose trail byte is "|" stays whole; a trailing bar adds no item.
// SBKID := item 3 "|" item 6 "|" item 0 "|" item 5 "|". CSRQ and RYXB come
// from ParseIdNumber on the whole identity number; SFZH then keeps only its
// part from the first "M" on, when it holds one.
// Throws vusk::Error for fewer than eleven items, leaving the record as it was.
void ParseCardAnswer(std::string_view answer, TCardOut& card);

}  // namespace vusk::identification
