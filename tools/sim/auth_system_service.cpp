#include "auth_system_service.h"

#include <regex>

#include "simulator.h"
#include "wire_text.h"

namespace vusk::sim {

AuthSystemService::AuthSystemService() {
    setAnswer("yd_1903", headAnswer(std::string("{\"nbrzjbsj\":\"") + kDefaultInner + "\",\"wbrzjbsj\":\"" +
                                    kDefaultOuter + "\"}"));
    setAnswer("yd_1904", headAnswer(std::string("{\"cgbz\":\"1\",\"tsxx\":\"") + kDefaultMessage + "\"}"));
}

void AuthSystemService::install(Simulator& sim) {
    sim.addRoute("POST", kAuthSystemPath, [this](const SimRequest& r, SimResponse& out) { answer(r, out); });
}

std::string AuthSystemService::headAnswer(const std::string& utf8HeadJson) {
    return "{\"result_code\":\"100\",\"result_data\":{\"head\":" + utf8HeadJson + "}}";
}

std::string AuthSystemService::refusal(const std::string& resultCode, const std::string& utf8ResultData) {
    return "{\"result_code\":\"" + jsonEscape(resultCode) + "\",\"result_data\":\"" + jsonEscape(utf8ResultData) +
           "\"}";
}

void AuthSystemService::setAnswer(const std::string& methodName, std::string utf8Answer) {
    setAnswers(methodName, {std::move(utf8Answer)});
}

void AuthSystemService::setAnswers(const std::string& methodName, std::vector<std::string> utf8Answers) {
    std::lock_guard lock(mutex_);
    answers_[methodName] = {std::move(utf8Answers), 0};
}

std::vector<AuthSystemRequest> AuthSystemService::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void AuthSystemService::answer(const SimRequest& request, SimResponse& response) {
    // The body nests its parameters; the method is all the service reads.
    static const std::regex kMethod("\"methodName\"\\s*:\\s*\"([^\"]*)\"");
    std::smatch match;
    const std::string method = std::regex_search(request.body, match, kMethod) ? match[1].str() : "";
    std::lock_guard lock(mutex_);
    requests_.push_back({method, request.header("Content-Type"), request.body});
    auto it = answers_.find(method);
    if (it == answers_.end() || it->second.texts.empty()) {
        response = {200, "application/json", refusal("200", "unknown methodName: " + method)};
        return;
    }
    Answers& a = it->second;
    response = {200, "application/json;charset=UTF-8", a.texts[std::min(a.next, a.texts.size() - 1)]};
    if (a.next < a.texts.size()) ++a.next;
}

}  // namespace vusk::sim
