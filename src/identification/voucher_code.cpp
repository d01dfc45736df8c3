#include "identification/voucher_code.h"

#include "identification/coded_answer.h"
#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::identification {

std::optional<std::int32_t> voucherResultCode(const json::Value& answer) {
    const json::Value* code = answer.find("code");
    if (!code || code->isNull()) return 0;
    if (code->isInteger()) {
        const std::int64_t value = code->asInteger();
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    if (code->isString()) {
        try {
            return readCodeText(code->asString());
        } catch (const Error&) {
        }
    }
    return std::nullopt;
}

std::string voucherFailureText(const json::Value& answer, std::int32_t code) {
    if (code == kVoucherTimeoutCode) return VUSK_GBK("医保电子凭证请求超时[2000]");
    return answer.textOf("message") + "[" + answer.textOf("code") + "]";
}

}  // namespace vusk::identification
