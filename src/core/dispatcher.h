#pragma once
// The business dispatcher: checks the envelope's fields, logs J0/J1/J2
// requests, runs the handler of the business type from an ordered route table
// that the composition root installs, and logs the reply where the route says.
// No failure leaves DispatchBizBuss.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "json/value.h"
#include "platform/datetime.h"

namespace vusk::core {

// A handler reads what it needs from the envelope and assigns the reply.
using Handler = std::function<void(const json::Value& envelope, std::string& reply)>;

struct Route {
    std::string bizType;             // compared exactly, case-sensitively
    Handler handler;
    bool containsFailure = false;    // a failure is caught right after the handler
    bool writesReplyRecord = true;   // the reply is logged after the handler
};

// Replaces the route table; rows are compared in order, the first match runs.
void installRoutes(std::vector<Route> routes);

// `reply` is only assigned (by the dispatcher or a handler); a type that
// matches no route leaves it as it was.
void DispatchBizBuss(const json::Value& envelope, std::string& reply);

// A field of the envelope's `params` as text: empty when `params` or the field
// is missing, a number as its text.
std::string envelopeParam(const json::Value& envelope, std::string_view key);

// The transaction log's serial of a request: local time as hhnnss and the
// milliseconds with at least two digits.
std::string dispatchSerial(const platform::DateTimeParts& now);

}  // namespace vusk::core
