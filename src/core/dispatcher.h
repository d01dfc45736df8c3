#pragma once
// The business dispatcher: checks the envelope's fields, runs the handler of
// the business type from an ordered route table that the composition root
// installs, and writes the request and reply records the route asks for.
// No failure leaves DispatchBizBuss.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/call.h"
#include "core/services.h"
#include "json/value.h"

namespace vusk::core {

// A handler reads its request from the Call and assigns the reply.
using Handler = std::function<void(const Call& call, Services& services, std::string& reply)>;

// One row of the route table; write rows with designated initialisers:
//   {.bizType = "J4", .handler = &HandleJ4, .containsFailure = false,
//    .writesReplyRecord = true, .writesRequestRecord = false}
struct Route {
    std::string bizType;              // compared exactly, case-sensitively
    Handler handler;
    bool containsFailure = false;     // a failure is caught right after the handler, the reply record still written
    bool writesReplyRecord = true;    // the reply is logged after the handler
    bool writesRequestRecord = false; // indata is logged before the handler
};

// Replaces the route table; rows are compared in order, the first match runs.
void installRoutes(std::vector<Route> routes);

// `reply` is only assigned (by the dispatcher or a handler); a type that
// matches no route leaves it as it was and writes no record.
void DispatchBizBuss(const json::Value& envelope, Services& services, std::string& reply);

// A field of the envelope's `params` as text: empty when `params` or the field
// is missing, a number as its text.
std::string envelopeParam(const json::Value& envelope, std::string_view key);

// The BizbussEnvelope a handler or an export sends through the dispatcher:
// {functionname:"bizbuss",params:{hid,biztype,ip,indata}}, built as a value,
// so no character of the texts can change its members.
json::Value makeBizbussEnvelope(std::string_view hid, std::string_view bizType, std::string_view ip,
                                std::string_view indata);

}  // namespace vusk::core
