#pragma once
// The card-authentication system: form POSTs at kAuthSystemPath whose body is
// one JSON text, answered by its "methodName". yd_1903 (authentication data
// for the card driver's second step) and yd_1904 (check of a card from
// another region) have default answers; a test sets others per method.
// An unknown method gets result_code "200" with the reason.
#include <mutex>
#include <map>
#include <string>
#include <vector>

#include "service.h"
#include "sim_types.h"

namespace vusk::sim {

inline constexpr char kAuthSystemPath[] = "/pelm_mis_outland/outland/biz";

struct AuthSystemRequest {
    std::string methodName;
    std::string contentType;
    std::string body;  // UTF-8, as posted
};

class AuthSystemService : public Service {
public:
    // yd_1903's default step-two data and yd_1904's default message.
    static constexpr char kDefaultInner[] = "SIM-NBRZJBSJ";
    static constexpr char kDefaultOuter[] = "SIM-WBRZJBSJ";
    static constexpr char kDefaultMessage[] = "异地卡校验通过";

    AuthSystemService();
    void install(Simulator& sim) override;

    // The answer (UTF-8 JSON) for one method; several are given in turn and
    // the last repeats.
    void setAnswer(const std::string& methodName, std::string utf8Answer);
    void setAnswers(const std::string& methodName, std::vector<std::string> utf8Answers);
    std::vector<AuthSystemRequest> requests() const;

    // The answer frames the library reads.
    static std::string headAnswer(const std::string& utf8HeadJson);  // result_code "100"
    static std::string refusal(const std::string& resultCode, const std::string& utf8ResultData);

private:
    void answer(const SimRequest& request, SimResponse& response);

    struct Answers {
        std::vector<std::string> texts;
        size_t next = 0;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Answers> answers_;
    std::vector<AuthSystemRequest> requests_;
};

}  // namespace vusk::sim
