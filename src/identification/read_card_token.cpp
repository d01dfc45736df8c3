#include "identification/read_card_token.h"

#include <exception>

#include "backend/http_post.h"
#include "core/settings.h"
#include "json/reader.h"
#include "json/value.h"
#include "json/writer.h"
#include "messages/xml_values.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "ui/operator.h"

namespace vusk::identification {
namespace {

// A JSON string literal of a GBK text, quotes included.
std::string quotedJson(std::string_view text) { return json::writeCompact(json::Value(std::string(text))); }

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end of the string literal opening at text[begin] == '"': the position
// of its closing quote, or text.size() when it is cut short.
std::size_t stringLiteralEnd(std::string_view text, std::size_t begin) {
    std::size_t i = begin + 1;
    while (i < text.size()) {
        const std::size_t length = platform::gbk::charLength(text, i);
        if (length == 1 && text[i] == '"') return i;
        if (length == 1 && text[i] == '\\' && i + 1 < text.size())
            i += 1 + platform::gbk::charLength(text, i + 1);
        else
            i += length;
    }
    return text.size();
}

}  // namespace

std::string readTypeForCardType(std::string_view cardType) {
    if (cardType == "3") return "1";
    if (cardType == "5") return "3";
    return "2";
}

std::string tokenRequestBody(std::string_view institutionCode, std::string_view certNo, std::string_view readType) {
    return "{\"arg0\":{\"fixmedinsCode\":\"" + json::escapeForTemplate(institutionCode) + "\",\"certNo\":\"" +
           json::escapeForTemplate(certNo) + "\",\"readType\":\"" + json::escapeForTemplate(readType) + "\"}}";
}

std::string tokenFromAnswer(std::string_view answer) {
    static constexpr std::string_view kStart = "\"token\":\"";
    static constexpr std::string_view kEnd = "\"},";
    if (!json::parse(answer)) return {};
    const std::size_t start = answer.find(kStart);
    if (start == std::string_view::npos) return {};
    const std::size_t from = start + kStart.size();
    const std::size_t end = answer.find(kEnd, from);
    if (end == std::string_view::npos || end - from > kMaxTokenBytes) return {};
    return std::string(answer.substr(from, end - from));
}

std::string FetchReadCardToken(std::string_view hid, std::string_view cardType, std::string_view idNumber,
                               ui::Operator& op) {
    try {
        const std::string body =
            tokenRequestBody(platform::gbk::before(hid, '|'), idNumber, readTypeForCardType(cardType));
        std::string answer;
        // The result is not tested: a failed post leaves an answer without a token.
        backend::PostJson(core::settings().TokenServiceAddress, body, answer);
        return tokenFromAnswer(answer);
    } catch (const std::exception& e) {
        try {
            op.messageBox(e.what(), VUSK_GBK("提示"), ui::Buttons::Ok, ui::Icon::Information);
        } catch (const std::exception&) {
            // The token stays empty whether or not the box could be shown.
        }
        return {};
    }
}

std::string TokenForJsonReply(std::string_view hid, std::string_view identityJson, ui::Operator& op) {
    const auto reply = json::parse(identityJson);
    const json::Value* head = reply ? reply->find("result") : nullptr;
    for (const char* name : {"MSG", "HEAD"}) head = head ? head->find(name) : nullptr;
    if (!head || !head->isObject()) return {};
    return FetchReadCardToken(hid, head->textOf("DKLX"), head->textOf("SFZH"), op);
}

std::string insertTokenIntoXmlReply(std::string_view reply, std::string_view token) {
    std::string element = "<Token>";
    messages::appendEscaped(element, token);
    element += "</Token><WorkDate>";
    return platform::gbk::replaceAll(reply, "<WorkDate>", element);
}

std::string insertTokenIntoJsonReply(std::string_view json, std::string_view token) {
    const std::string member = "\"Token\":" + quotedJson(token) + ",\r";
    std::string out;
    out.reserve(json.size() + member.size());
    std::size_t i = 0;
    while (i < json.size()) {
        const std::size_t quote = json.find('"', i);
        if (quote == std::string_view::npos) break;
        out.append(json, i, quote - i);
        const std::size_t end = stringLiteralEnd(json, quote);
        const std::string_view literal = json.substr(quote, end + 1 - quote);
        if (literal == "\"WorkDate\"") {
            std::size_t next = end + 1;
            while (next < json.size() && isJsonSpace(json[next])) ++next;
            if (next < json.size() && json[next] == ':') out += member;
        }
        out.append(literal);
        i = quote + literal.size();
    }
    if (i < json.size()) out.append(json, i);
    return out;
}

}  // namespace vusk::identification
