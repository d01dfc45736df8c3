#pragma once
// An in-process card driver for the readers' tests: answers per entry, given
// in turn (the last repeats; an entry without answers is a driver fault),
// every call recorded with its argument.
#include <map>
#include <string>
#include <vector>

#include "identification/card_driver.h"

namespace vusk::identification::test {

struct DriverCall {
    std::string entry;
    std::string argument;  // the integer or text passed in
    std::size_t answerBytes = 0;
    bool operator==(const DriverCall&) const = default;
};

class FakeCardDriver : public CardDriver {
public:
    void answer(const std::string& entry, std::vector<DriverAnswer> answers) { answers_[entry] = {std::move(answers), 0}; }
    const std::vector<DriverCall>& calls() const { return calls_; }
    std::vector<std::string> entriesCalled() const {
        std::vector<std::string> names;
        for (const DriverCall& c : calls_) names.push_back(c.entry);
        return names;
    }

    DriverAnswer iReadCardBas(int cardType) override { return next("iReadCardBas", std::to_string(cardType)); }
    DriverAnswer iReadCardBas_HSM_Step1(int cardType) override {
        return next("iReadCardBas_HSM_Step1", std::to_string(cardType));
    }
    DriverAnswer iReadCardBas_HSM_Step2(std::string_view input) override {
        return next("iReadCardBas_HSM_Step2", std::string(input));
    }
    DriverAnswer iVerifyPIN(int cardType) override { return next("iVerifyPIN", std::to_string(cardType)); }
    DriverAnswer iChangePIN(int cardType) override { return next("iChangePIN", std::to_string(cardType)); }
    DriverAnswer iReadQRInfoBas(std::string_view qrCode, std::size_t answerBytes) override {
        return next("iReadQRInfoBas", std::string(qrCode), answerBytes);
    }

private:
    struct Answers {
        std::vector<DriverAnswer> list;
        std::size_t next = 0;
    };
    DriverAnswer next(const std::string& entry, std::string argument, std::size_t answerBytes = kDriverAnswerBytes) {
        calls_.push_back({entry, std::move(argument), answerBytes});
        auto it = answers_.find(entry);
        if (it == answers_.end() || it->second.list.empty()) return {kDriverFault, "no answer for " + entry};
        Answers& a = it->second;
        const DriverAnswer& answer = a.list[std::min(a.next, a.list.size() - 1)];
        if (a.next < a.list.size()) ++a.next;
        return answer;
    }

    std::map<std::string, Answers> answers_;
    std::vector<DriverCall> calls_;
};

}  // namespace vusk::identification::test
