#pragma once
// One transaction as the dispatcher hands it to a handler: the envelope, the
// fields the dispatcher has already read and checked, and the serial and start
// time of its transaction-log records. Handlers read hid, ip and indata here
// rather than looking into the envelope again.
#include <string>

#include "json/value.h"
#include "platform/datetime.h"

namespace vusk::core {

struct Call {
    const json::Value& envelope;    // the whole BizbussEnvelope (envelopeParam reads other fields)
    std::string hid{};              // as given, with "|key" when present; never empty
    std::string ip{};               // never empty
    std::string bizType{};          // the route's business type
    std::string indata{};           // the request MessageXml; never empty
    std::string serial{};           // of the request and reply records (transactionSerial)
    platform::TDateTime start = 0;  // when the dispatcher took the request
};

}  // namespace vusk::core
