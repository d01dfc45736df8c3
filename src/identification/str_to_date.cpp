#include "identification/str_to_date.h"

#include <optional>
#include <string>

#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::identification {
namespace {

std::optional<int> number(std::string_view text, size_t pos, size_t length) {
    if (pos >= text.size()) return std::nullopt;
    const std::string_view digits = text.substr(pos, length);
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

platform::TDateTime StrToDateYMD(std::string_view text) {
    const std::optional<int> year = number(text, 0, 4), month = number(text, 4, 2), day = number(text, 6, 2);
    platform::TDateTime date = 0;
    if (!year || !month || !day || !platform::tryEncodeDate(*year, *month, *day, date))
        throw Error("[" + std::string(text) + VUSK_GBK("]不是有效的日期"));
    return date;
}

}  // namespace vusk::identification
