#pragma once
// The monitoring service of the settlement audit: POST /his/realcheck/audit,
// answered {"code":0}; every audit post is kept.
#include <mutex>
#include <vector>

#include "service.h"
#include "sim_types.h"

namespace vusk::sim {

class MonitoringService : public Service {
public:
    static constexpr char kAuditPath[] = "/his/realcheck/audit";

    void install(Simulator& sim) override;
    std::vector<SimRequest> audits() const;

private:
    mutable std::mutex mutex_;
    std::vector<SimRequest> audits_;
};

}  // namespace vusk::sim
