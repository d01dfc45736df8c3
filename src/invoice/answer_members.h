#pragma once
// The reading conventions for members of the invoice answer, shared by both
// invoices.
#include <string>
#include <string_view>

#include "json/value.h"

namespace vusk::invoice {

// A text member: a JSON text as it stands, any other value in its JSON form,
// an absent member or null (or a row that is no object) the empty text.
std::string memberText(const json::Value& object, std::string_view key);

// A number member: a JSON number as it is, a text holding a decimal number
// ("." as the point) converted, true 1 and false 0; anything else, and any
// value with no finite decimal form (1e999), 0.
double memberNumber(const json::Value& object, std::string_view key);

// CaretPart: part 0 is the text before the first "^" (empty without one),
// part 1 the text after it (the whole text without one). GBK-aware.
std::string CaretPart(std::string_view text, int part);

}  // namespace vusk::invoice
