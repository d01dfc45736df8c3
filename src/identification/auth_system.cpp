/*
 * Sends two kinds of JSON request to the card authentication system and records the outcome in the
 * caller's TCardOut. RequestHsmAuthData and CheckOffsiteCard each build a request and pass it to
 * exchange, which posts it and returns the answer's head object, or nothing once the failure is
 * recorded. Failures end as Code -1 with ErrMsg set from the reason.
 */
#include "identification/auth_system.h"

#include <vector>

#include "backend/http_post.h"
#include "core/settings.h"
#include "identification/card_answer.h"
#include "json/reader.h"
#include "json/writer.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"

namespace vusk::identification {
namespace {

// Method and code are inserted without escaping, so they must hold no quotation mark or backslash;
// the callers pass fixed texts. The head is escaped by the JSON writer.
std::string authRequest(std::string_view method, std::string_view bizCode, const json::Value& head) {
    std::string out = "{\"methodName\":\"";
    out.append(method).append("\",\"params\":{\"bizCode\":\"").append(bizCode).append("\",\"bizData\":{\"head\":");
    out.append(json::writeCompact(head)).append("}}}");
    return out;
}

void fail(TCardOut& card, std::string reason) {
    card.Code = -1;
    card.ErrMsg = std::move(reason);
}

// The post and the answer's head, or false with the reason in the record.
std::optional<json::Value> exchange(const std::string& request, TCardOut& card) {
    std::string answer;
    // After a failed post, whatever it left in `answer` serves as the error text.
    if (!PostAuthSystem(request, answer)) {
        fail(card, answer);
        return std::nullopt;
    }
    AuthSystemAnswer read = ReadAuthSystemAnswer(answer);
    if (!read.head) fail(card, read.failure);
    return std::move(read.head);
}

}  // namespace

std::optional<std::string> BuildYd1903Request(std::string_view stepOneOutput) {
    const std::vector<std::string> items = splitBarItems(stepOneOutput);
    // Item 0 is not sent and items 1 to 7 fill the seven members in order, so index 7 must exist.
    // Items a to h give kfwxx = b up to wbrzjbsxdysxx = h; further items are ignored.
    if (items.size() < 8) return std::nullopt;
    static constexpr const char* kMembers[] = {"kfwxx",    "sfbs",          "sbkid",        "nbrzgcyz",
                                               "nbrzjbsxdysxx", "wbrzgcyz", "wbrzjbsxdysxx"};
    json::Value head = json::Value::object();
    for (size_t i = 0; i < std::size(kMembers); ++i) head.set(kMembers[i], items[i + 1]);
    return authRequest("yd_1903", "1903", head);
}

std::string BuildYd1904Request(const TCardOut& card) {
    json::Value head = json::Value::object();
    head.set("sfzh", card.SFZH);
    head.set("gr_ic", card.SBKH);
    // Only the first item is sent. RequestHsmAuthData overwrites SBKID, so after it has succeeded
    // this would be the start of its result.
    head.set("sbkid", platform::gbk::before(card.SBKID, '|'));
    head.set("gr_xm", card.RYXM);
    return authRequest("yd_1904", "1904", head);
}

AuthSystemAnswer ReadAuthSystemAnswer(std::string_view answer) {
    AuthSystemAnswer out;
    const std::optional<json::Value> parsed = json::parse(answer);
    if (!parsed || !parsed->isObject()) {
        out.failure = VUSK_GBK("鉴权系统返回报文不是有效的JSON对象");
        return out;
    }
    // result_data has two roles: with any code but "100" it is read as the error text, with "100"
    // as the object that holds the head.
    if (parsed->textOf("result_code") != "100") {
        out.failure = parsed->textOf("result_data");
        return out;
    }
    const json::Value* data = parsed->find("result_data");
    const json::Value* head = data ? data->find("head") : nullptr;
    if (!head || !head->isObject()) {
        out.failure = VUSK_GBK("鉴权系统返回报文缺少result_data.head");
        return out;
    }
    // Copied, because `head` points into `parsed`, which ends with this function.
    out.head = *head;
    return out;
}

bool PostAuthSystem(const std::string& request, std::string& answer) {
    return backend::PostForm(core::settings().AuthSystemAddress, request, answer);
}

bool RequestHsmAuthData(TCardOut& card) {
    const std::optional<std::string> request = BuildYd1903Request(card.SBKID);
    if (!request) {
        fail(card, VUSK_GBK("读卡第一步返回信息不完整(应至少8项)"));
        return false;
    }
    const std::optional<json::Value> head = exchange(*request, card);
    if (!head) return false;
    const std::string inner = head->textOf("nbrzjbsj");
    const std::string outer = head->textOf("wbrzjbsj");
    // An exchange that succeeded can still report a refusal: nbrzjbsj is then "-1" and wbrzjbsj
    // carries the reason.
    if (inner == "-1") {
        fail(card, outer);
        return false;
    }
    card.Code = 1;
    card.ErrMsg.clear();
    // Replaces the step-one text the request was built from; a caller that still needs it must
    // copy it first. Failed calls leave SBKID as it was.
    card.SBKID = inner + "|" + outer + "|";
    return true;
}

void CheckOffsiteCard(TCardOut& card) {
    const std::optional<json::Value> head = exchange(BuildYd1904Request(card), card);
    // Code and ErrMsg were already set by exchange.
    if (!head) return;
    // Any text other than "1" counts as failure. ErrMsg takes tsxx either way, so it can hold a
    // text beside Code 1.
    card.Code = head->textOf("cgbz") == "1" ? 1 : -1;
    card.ErrMsg = head->textOf("tsxx");
}

}  // namespace vusk::identification
