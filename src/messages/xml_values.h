#pragma once
// Value conversions of the message text: escaping, the float and date forms
// written, and the integer, float and date forms read.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/datetime.h"

namespace vusk::messages {

// Appends the entity of one of & < > " ' and answers true; false for any other byte.
bool appendMarkupEntity(std::string& out, char c);
// Appends `text` with & < > " ' escaped and every line break (CR LF, CR, LF) as CR LF.
void appendEscaped(std::string& out, std::string_view text);

// General format: 15 significant digits, plain notation for decimal exponents
// -3..15 of the 0.ddd form, otherwise d.dddE[-]x ("12.5", "0.00012", "1E-5", "1E15").
void appendFloat(std::string& out, double value);

// yyyymmdd for a whole day, hh:mm:ss.zzz for a time of day alone, else yyyymmddhhnnss.
void appendDate(std::string& out, platform::TDateTime value);

// An optionally signed decimal integer in the 32-bit range, nothing else.
bool parseInt32(std::string_view text, std::int32_t& value);

// A decimal number with "." and an optional exponent; anything else is 0.
double parseFloatOrZero(std::string_view text);

// Empty: 1899-01-01. Exactly 8 characters: yyyymmdd. Otherwise positional
// pieces yyyy mm dd hh nn ss (characters after the 14th ignored; a time piece
// the text is too short for counts as 0). False when the pieces form no valid
// date and time.
bool parseDateText(std::string_view text, platform::TDateTime& value);

}  // namespace vusk::messages
