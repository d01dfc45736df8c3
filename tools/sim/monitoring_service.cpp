#include "monitoring_service.h"

#include "simulator.h"

namespace vusk::sim {

void MonitoringService::install(Simulator& sim) {
    sim.addRoute("POST", kAuditPath, [this](const SimRequest& r, SimResponse& out) {
        {
            std::lock_guard lock(mutex_);
            audits_.push_back(r);
        }
        out = {200, "application/json", "{\"code\":0}"};
    });
}

std::vector<SimRequest> MonitoringService::audits() const {
    std::lock_guard lock(mutex_);
    return audits_;
}

}  // namespace vusk::sim
