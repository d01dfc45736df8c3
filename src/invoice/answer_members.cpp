#include "invoice/answer_members.h"

#include <cmath>

#include "messages/xml_values.h"
#include "platform/gbk_text.h"

namespace vusk::invoice {

std::string memberText(const json::Value& object, std::string_view key) { return object.textOf(key); }

double memberNumber(const json::Value& object, std::string_view key) {
    const json::Value* value = object.find(key);
    if (value == nullptr) return 0;
    double number = 0;
    if (value->isNumber()) number = value->asDouble();
    else if (value->isString()) number = messages::parseFloatOrZero(value->asString());
    else if (value->isBool()) number = value->asBool() ? 1 : 0;
    return std::isfinite(number) ? number : 0;
}

std::string CaretPart(std::string_view text, int part) {
    const size_t caret = platform::gbk::find(text, '^');
    if (caret == std::string_view::npos) return part == 0 ? std::string() : std::string(text);
    return std::string(part == 0 ? text.substr(0, caret) : text.substr(caret + 1));
}

}  // namespace vusk::invoice
