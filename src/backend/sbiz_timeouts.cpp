#include "backend/sbiz_timeouts.h"

#include <atomic>

namespace vusk::backend {
namespace {

// Until a call sets them, the values of the rule's default row. Atomic:
// calls on several threads share them.
std::atomic<long> connectMs{kSbizConnectTimeoutMs};
std::atomic<long> sendReceiveMs{600000};

}  // namespace

long sbizSendReceiveTimeoutMs(std::string_view code) {
    if (code == "E1" || code == "E2" || code == "F1" || code == "G1") return 1800000;
    if (code == "I2") return 6000;
    return 600000;
}

void SetInternetTimeouts(long value) {
    connectMs = kSbizConnectTimeoutMs;
    sendReceiveMs = value;
}

InternetTimeouts internetTimeouts() {
    long sr = sendReceiveMs;
    return {connectMs, sr, sr};
}

}  // namespace vusk::backend
