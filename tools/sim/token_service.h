#pragma once
// The read-card token service: POST /1.0.0/hsa-mbs-ReadCardAuthService-setReadType
// with {"arg0":{"fixmedinsCode":..,"certNo":..,"readType":..}}, answered
//   {"code":0,"data":{"token":"RCT<16 hex digits>"},"message":"成功"}
// The token is a hash of the three values, so a test knows it in advance
// (tokenFor). An empty certNo, a readType other than "1" to "3", or a body
// that is no such object gets {"code":-1,"data":{},"message":...} and no token.
// Every request is kept; fixed answers are set on the simulator's path.
#include <mutex>
#include <string>
#include <vector>

#include "service.h"
#include "sim_types.h"

namespace vusk::sim {

struct TokenRequest {
    std::string body;  // as received, UTF-8
    std::string fixmedinsCode, certNo, readType;  // UTF-8; empty when missing
};

class TokenService : public Service {
public:
    static constexpr char kPath[] = "/1.0.0/hsa-mbs-ReadCardAuthService-setReadType";

    static std::string tokenFor(const std::string& fixmedinsCode, const std::string& certNo,
                                const std::string& readType);

    void install(Simulator& sim) override;
    std::vector<TokenRequest> requests() const;

private:
    mutable std::mutex mutex_;
    std::vector<TokenRequest> requests_;
};

}  // namespace vusk::sim
