#pragma once
// The one-stop settlement claim page of the treatment dialog: any GET of "/"
// or of a path under "/claim" answers a small UTF-8 HTML page showing the
// values it was given; every visit's query is kept, with its three values
// percent-decoded.
#include <mutex>
#include <string>
#include <vector>

#include "service.h"
#include "sim_types.h"

namespace vusk::sim {

struct ClaimPageVisit {
    std::string path;
    std::string query;  // the raw text after "?"
    std::string name, idCard, yydm;  // decoded, UTF-8 as sent
};

class ClaimPageService : public Service {
public:
    void install(Simulator& sim) override;
    std::vector<ClaimPageVisit> visits() const;

private:
    mutable std::mutex mutex_;
    std::vector<ClaimPageVisit> visits_;
};

// The value of `key` in a query text, percent-decoded ("+" stays "+"); empty
// when the key is missing.
std::string queryValue(const std::string& query, const std::string& key);

}  // namespace vusk::sim
