#pragma once
// The serial that ties a request record to its reply record in the
// transaction log, used by the dispatcher and (with a random tail) by the
// back-end call.
#include <string>

#include "platform/datetime.h"

namespace vusk::core {

// Local time as hhnnss and the milliseconds with at least two digits: eight
// or nine digits.
inline std::string transactionSerial(const platform::DateTimeParts& now) {
    return platform::formatDateTime("hhnnsszz", now);
}

}  // namespace vusk::core
