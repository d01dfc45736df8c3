#include "core/dispatcher.h"

#include <cstdio>
#include <exception>

#include "core/error_reply.h"
#include "core/trans_log.h"
#include "platform/datetime.h"
#include "platform/encoding.h"

namespace vusk::core {
namespace {

std::vector<Route>& routeTable() {
    static std::vector<Route> routes;
    return routes;
}

bool logsRequest(const std::string& bizType) { return bizType == "J0" || bizType == "J1" || bizType == "J2"; }

struct Transaction {
    std::string serial;
    std::string hid;
    std::string ip;
    std::string bizType;
    platform::TDateTime start = 0;
};

// A log that cannot be written never changes the reply.
void logQuietly(const Transaction& t, std::string_view direction, std::string_view text) noexcept {
    try {
        SaveTransLog(t.serial, direction, t.hid, t.ip, t.bizType, text, t.start);
    } catch (...) {
    }
}

void runRoute(const Route& route, const json::Value& envelope, const Transaction& t, std::string& reply) {
    if (!route.handler) return;
    if (route.containsFailure) {
        try {
            route.handler(envelope, reply);
        } catch (...) {
        }
    } else {
        route.handler(envelope, reply);
    }
    if (route.writesReplyRecord) logQuietly(t, "1", reply);
}

void dispatch(const json::Value& envelope, std::string& reply) {
    Transaction t;
    t.hid = envelopeParam(envelope, "hid");
    if (t.hid.empty()) {
        reply = MakeErrorReply("", -1, VUSK_GBK("医疗机构代码不能为空"));
        return;
    }
    t.bizType = envelopeParam(envelope, "biztype");
    if (t.bizType.empty()) {
        reply = MakeErrorReply("", -1, VUSK_GBK("医疗机构编码"));
        return;
    }
    t.ip = envelopeParam(envelope, "ip");
    if (t.ip.empty()) {
        reply = MakeErrorReply(t.bizType, -1, VUSK_GBK("交易发起IP不能为空"));
        return;
    }
    const std::string indata = envelopeParam(envelope, "indata");
    if (indata.empty()) {
        reply = MakeErrorReply(t.bizType, -1, VUSK_GBK("发起报文XML不能为空"));
        return;
    }
    // Every transaction gets its serial and start time here, so that reply
    // records of every type show their real running time.
    const platform::DateTimeParts now = platform::localNow();
    t.start = platform::encodeDateTime(now);
    t.serial = dispatchSerial(now);
    if (logsRequest(t.bizType)) logQuietly(t, "0", indata);

    for (const Route& route : routeTable()) {
        if (route.bizType != t.bizType) continue;
        runRoute(route, envelope, t, reply);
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

std::string dispatchSerial(const platform::DateTimeParts& now) {
    char serial[16];
    std::snprintf(serial, sizeof serial, "%02d%02d%02d%02d", now.hour, now.minute, now.second, now.millisecond);
    return serial;
}

void DispatchBizBuss(const json::Value& envelope, std::string& reply) {
    try {
        dispatch(envelope, reply);
    } catch (...) {
        // A failure the handler does not contain ends the dispatch; the reply
        // keeps what the handler had stored.
    }
}

}  // namespace vusk::core
