// The C boundary: each export takes the library's lock, runs the C++ road and
// lets nothing escape.
#include <mutex>
#include <string>

#include "identification/read_identity.h"
#include "identification/voucher_export.h"
#include "library/host_reply.h"
#include "library/invoke_core.h"
#include "library/services.h"
#include "library/vusk.h"

using namespace vusk::library;

extern "C" {

VUSK_EXPORT void VUSK_STDCALL invoke(const char* const* request, char* const* reply) {
    try {
        if (!request || !reply || !*reply) return;
        std::lock_guard<std::recursive_mutex> hold(exportLock());
        const InvokeResult result = invokeRequest(*request ? *request : "");
        writeHostReply(*reply, result.reply, invokeForm, businessErrorReply(result.bizType));
    } catch (...) {
    }
}

VUSK_EXPORT void VUSK_STDCALL qorvan_invoke(const char* request, char* reply) { invoke(&request, &reply); }

VUSK_EXPORT void VUSK_STDCALL node_invoke(const char* request, char* const* reply) {
    try {
        if (!reply || !*reply) return;
        std::lock_guard<std::recursive_mutex> hold(exportLock());
        const InvokeResult result = invokeRequest(request ? request : "");
        writeHostReply(*reply, result.reply, nodeInvokeForm, businessErrorReply(result.bizType));
    } catch (...) {
    }
}

VUSK_EXPORT void VUSK_STDCALL nodeaddon_invoke(const char* request, char* const* reply) {
    try {
        if (!reply || !*reply) return;
        std::lock_guard<std::recursive_mutex> hold(exportLock());
        const InvokeResult result = invokeRequest(request ? request : "");
        writeHostReply(*reply, result.reply, nodeAddonInvokeForm, businessErrorReply(result.bizType));
    } catch (...) {
    }
}

VUSK_EXPORT void VUSK_STDCALL ReadIdentity(const char* hid, int flag, char* reply) {
    try {
        if (!reply) return;
        std::lock_guard<std::recursive_mutex> hold(exportLock());
        vusk::library::ensureRoutes();
        const std::string answer =
            vusk::identification::ReadIdentity(vusk::library::processServices(), hid ? hid : "", flag);
        writeHostReply(reply, answer, invokeForm, vusk::identification::identityErrorReply);
    } catch (...) {
    }
}

VUSK_EXPORT void VUSK_STDCALL ReadIdentityA(const char* hid, int flag, int preset, char* reply) {
    try {
        if (!reply) return;
        // Held across both, so the preset and the read it serves stay together.
        std::lock_guard<std::recursive_mutex> hold(exportLock());
        vusk::identification::presetCredentialChoice(preset);
        ReadIdentity(hid, flag, reply);
    } catch (...) {
    }
}

VUSK_EXPORT void VUSK_STDCALL NationECCode_invoke(const char* input, char* reply) {
    try {
        if (!reply) return;
        std::lock_guard<std::recursive_mutex> hold(exportLock());
        const std::string answer =
            vusk::identification::NationEcCodeAnswer(vusk::library::processServices(), input ? input : "");
        writeHostReply(reply, answer, invokeForm, vusk::identification::voucherErrorAnswer);
    } catch (...) {
    }
}

}  // extern "C"
