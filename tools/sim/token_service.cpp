#include "token_service.h"

#include <cstdio>

#include "json/reader.h"
#include "platform/encoding.h"
#include "platform/fnv1a.h"
#include "simulator.h"

namespace vusk::sim {
namespace {

std::string failure(const char* utf8Message) {
    return std::string("{\"code\":-1,\"data\":{},\"message\":\"") + utf8Message + "\"}";
}

}  // namespace

std::string TokenService::tokenFor(const std::string& fixmedinsCode, const std::string& certNo,
                                   const std::string& readType) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(platform::fnv1a64(fixmedinsCode + '\n' + certNo + '\n' + readType)));
    return std::string("RCT") + hex;
}

void TokenService::install(Simulator& sim) {
    sim.addRoute("POST", kPath, [this](const SimRequest& r, SimResponse& out) {
        TokenRequest request{r.body, {}, {}, {}};
        // The reader takes GBK; the values go back to UTF-8 for the record.
        const auto body = json::parse(platform::utf8ToGbk(r.body));
        const json::Value* arg0 = body ? body->find("arg0") : nullptr;
        if (arg0 && arg0->isObject()) {
            request.fixmedinsCode = platform::gbkToUtf8(arg0->textOf("fixmedinsCode"));
            request.certNo = platform::gbkToUtf8(arg0->textOf("certNo"));
            request.readType = platform::gbkToUtf8(arg0->textOf("readType"));
        }
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        out.contentType = "application/json;charset=UTF-8";
        if (!arg0 || !arg0->isObject()) out.body = failure("请求格式错误");
        else if (request.certNo.empty()) out.body = failure("证件号码不能为空");
        else if (request.readType != "1" && request.readType != "2" && request.readType != "3")
            out.body = failure("读卡类型错误");
        else
            out.body = "{\"code\":0,\"data\":{\"token\":\"" +
                       tokenFor(request.fixmedinsCode, request.certNo, request.readType) +
                       "\"},\"message\":\"成功\"}";
    });
}

std::vector<TokenRequest> TokenService::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace vusk::sim
