#include "core/dispatcher.h"

#include "core/error_reply.h"
#include "core/trans_log.h"
#include "core/transaction_serial.h"
#include "platform/datetime.h"
#include "platform/encoding.h"

namespace vusk::core {
namespace {

std::vector<Route>& routeTable() {
    static std::vector<Route> routes;
    return routes;
}

// A log that cannot be written never changes the reply.
void logQuietly(const Call& call, std::string_view direction, std::string_view text) noexcept {
    try {
        SaveTransLog(call.serial, direction, call.hid, call.ip, call.bizType, text, call.start);
    } catch (...) {
    }
}

void runRoute(const Route& route, const Call& call, Services& services, std::string& reply) {
    if (route.writesRequestRecord) logQuietly(call, "0", call.indata);
    if (!route.handler) return;
    if (route.containsFailure) {
        try {
            route.handler(call, services, reply);
        } catch (...) {
        }
    } else {
        route.handler(call, services, reply);
    }
    if (route.writesReplyRecord) logQuietly(call, "1", reply);
}

void dispatch(const json::Value& envelope, Services& services, std::string& reply) {
    Call call{.envelope = envelope};
    call.hid = envelopeParam(envelope, "hid");
    if (call.hid.empty()) {
        reply = MakeErrorReply("", -1, VUSK_GBK("医疗机构代码不能为空"));
        return;
    }
    call.bizType = envelopeParam(envelope, "biztype");
    if (call.bizType.empty()) {
        reply = MakeErrorReply("", -1, VUSK_GBK("医疗机构编码"));
        return;
    }
    call.ip = envelopeParam(envelope, "ip");
    if (call.ip.empty()) {
        reply = MakeErrorReply(call.bizType, -1, VUSK_GBK("交易发起IP不能为空"));
        return;
    }
    call.indata = envelopeParam(envelope, "indata");
    if (call.indata.empty()) {
        reply = MakeErrorReply(call.bizType, -1, VUSK_GBK("发起报文XML不能为空"));
        return;
    }
    // Every transaction gets its serial and start time here, so that reply
    // records of every type show their real running time.
    const platform::DateTimeParts now = platform::localNow();
    call.start = platform::encodeDateTime(now);
    call.serial = transactionSerial(now);

    for (const Route& route : routeTable()) {
        if (route.bizType != call.bizType) continue;
        runRoute(route, call, services, reply);
        return;
    }
}

}  // namespace

void installRoutes(std::vector<Route> routes) { routeTable() = std::move(routes); }

std::string envelopeParam(const json::Value& envelope, std::string_view key) {
    const json::Value* params = envelope.find("params");
    if (!params || !params->isObject()) return {};
    return params->textOf(key);
}

void DispatchBizBuss(const json::Value& envelope, Services& services, std::string& reply) {
    try {
        dispatch(envelope, services, reply);
    } catch (...) {
        // A failure the handler does not contain ends the dispatch; the reply
        // keeps what the handler had stored.
    }
}

json::Value makeBizbussEnvelope(std::string_view hid, std::string_view bizType, std::string_view ip,
                                std::string_view indata) {
    json::Value params = json::Value::object();
    params.set("hid", json::Value(hid));
    params.set("biztype", json::Value(bizType));
    params.set("ip", json::Value(ip));
    params.set("indata", json::Value(indata));
    json::Value envelope = json::Value::object();
    envelope.set("functionname", json::Value("bizbuss"));
    envelope.set("params", std::move(params));
    return envelope;
}

}  // namespace vusk::core
