#include "claim_page_service.h"

#include <algorithm>

#include "simulator.h"
#include "wire_text.h"

namespace vusk::sim {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string percentDecoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string queryValue(const std::string& query, const std::string& key) {
    size_t start = 0;
    while (start <= query.size()) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string_view pair(query.data() + start, end - start);
        if (pair.starts_with(key + "=")) return percentDecoded(pair.substr(key.size() + 1));
        start = end + 1;
    }
    return {};
}

void ClaimPageService::install(Simulator& sim) {
    sim.addRoute("GET", "/|/claim(/.*)?", [this](const SimRequest& r, SimResponse& out) {
        ClaimPageVisit visit{r.path, r.query, queryValue(r.query, "name"), queryValue(r.query, "idCard"),
                             queryValue(r.query, "yydm")};
        out = {200, "text/html; charset=utf-8",
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>一站式结算报案</title></head>"
               "<body style=\"font-family:sans-serif;background:#f4f8fc\"><h2>一站式结算报案</h2>"
               "<table><tr><td>姓名</td><td>" + xmlEscape(visit.name) + "</td></tr><tr><td>身份证号</td><td>" +
                   xmlEscape(visit.idCard) + "</td></tr><tr><td>医院代码</td><td>" + xmlEscape(visit.yydm) +
                   "</td></tr></table></body></html>"};
        std::lock_guard lock(mutex_);
        visits_.push_back(std::move(visit));
    });
}

std::vector<ClaimPageVisit> ClaimPageService::visits() const {
    std::lock_guard lock(mutex_);
    return visits_;
}

}  // namespace vusk::sim
