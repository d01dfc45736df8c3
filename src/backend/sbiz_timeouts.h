#pragma once
// The time-outs of the SOAP transport. They are process-wide, as the system's
// WinINet options are: every back-end call sets them for its transaction code
// and they stay at the values of the last call.
#include <string_view>

namespace vusk::backend {

struct InternetTimeouts {
    long connectMs;
    long sendMs;
    long receiveMs;
};

inline constexpr long kSbizConnectTimeoutMs = 6000;

// Send and receive time-out of a transaction code: 1,800,000 ms for "E1",
// "E2", "F1" and "G1", 6000 ms for "I2", 600,000 ms for every other code.
long sbizSendReceiveTimeoutMs(std::string_view transactionCode);

// Connect 6000 ms, send and receive `sendReceiveMs`, for the whole process.
void SetInternetTimeouts(long sendReceiveMs);
InternetTimeouts internetTimeouts();

}  // namespace vusk::backend
